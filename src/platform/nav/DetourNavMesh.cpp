/*
 * Keeps one level's floor in three linked Detour objects: a tile cache with the raw layers, a mesh
 * with the polygons made from them, and a query that searches that mesh. Init must come first,
 * then AddTileLayer for the layers, then BuildTiles; after that points and paths can be asked for.
 * Obstacles are only queued in the tile cache until ApplyObstacles works them into the polygons.
 * Polygon references handed out before such a rebuild may no longer be valid after it.
 */
#include "platform/nav/DetourNavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace qd {
namespace {

// Layers stay in memory as they are: levels are small, and a copy is cheaper than a codec.
struct PlainLayers : dtTileCacheCompressor {
  // A plain copy never grows, so the room Detour sets aside for the output equals the input.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed, const int maxSize,
                    int* compressedSize) override {
    // Checked before the copy, so a short buffer is refused with nothing written to it.
    if (bufferSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxSize, int* bufferSize) override {
    if (compressedSize > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Process sets this bit and Init's filter asks for it; the two must agree or queries find no
// polygon.
constexpr unsigned short walkFlag = 1;

// Detour's default filter passes only polygons with a flag set: every walkable polygon gets one.
struct FlagWalkable : dtTileCacheMeshProcess {
  // The tile cache calls this for each layer it turns into polygons, also when an obstacle forces
  // a rebuild, so new polygons get their flags again. Closed polygons get 0, which the filter
  // rejects.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) polyFlags[i] = polyAreas[i] != DT_TILECACHE_NULL_AREA ? walkFlag : 0;
  }
};

// Gives the smallest power of two not below v: 96 gives 128, 128 stays, and 0 and 1 both give 1.
// The value must not exceed 2^31, the highest power that fits.
unsigned int NextPowerOfTwo(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Counts the bits needed to number v things, rounding up: 128 gives 7, and 1 gives 0.
int Log2(unsigned int v) {
  int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

}  // namespace

DetourNavMesh::DetourNavMesh() = default;

DetourNavMesh::~DetourNavMesh() {
  // Freed from user to used: the query points into the mesh. Detour's free functions accept null,
  // so this also works after an Init that stopped halfway. The cache's helpers are members and
  // outlive this body.
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(tileCache);
  dtFreeNavMesh(navMesh);
}

// Call it once, before anything else. On false some of the objects may be missing, so the mesh
// must be dropped, not used.
bool DetourNavMesh::Init(const Layout& given, std::string& error) {
  layout = given;
  // The tile cache keeps plain pointers to these helpers, so they live as members beside it.
  allocator = std::make_unique<dtTileCacheAlloc>();
  compressor = std::make_unique<PlainLayers>();
  meshProcess = std::make_unique<FlagWalkable>();
  filter = std::make_unique<dtQueryFilter>();
  filter->setIncludeFlags(walkFlag);

  // Each stacked layer takes a tile slot of its own: 4 x 3 tiles with 8 layers make 96 slots,
  // shared by the whole grid.
  const auto tiles = static_cast<unsigned int>(layout.tilesX * layout.tilesZ * layout.layersPerTile);
  dtTileCacheParams cacheParams{};
  cacheParams.orig[0] = layout.origin.x;
  cacheParams.orig[1] = layout.origin.y;
  cacheParams.orig[2] = layout.origin.z;
  cacheParams.cs = layout.cellSize;
  cacheParams.ch = layout.cellHeight;
  cacheParams.width = layout.tileSize;
  cacheParams.height = layout.tileSize;
  cacheParams.walkableHeight = layout.agentHeight;
  cacheParams.walkableRadius = layout.agentRadius;
  cacheParams.walkableClimb = layout.agentMaxClimb;
  cacheParams.maxSimplificationError = 0.5f;
  cacheParams.maxTiles = static_cast<int>(tiles);
  cacheParams.maxObstacles = layout.maxObstacles;
  tileCache = dtAllocTileCache();
  if (tileCache == nullptr ||
      dtStatusFailed(tileCache->init(&cacheParams, allocator.get(), compressor.get(), meshProcess.get()))) {
    error = "the tile cache could not be set up";
    return false;
  }

  // A 32-bit polygon reference holds salt, tile and polygon bits; at least 10 go to the salt.
  const int tileBits = std::min(Log2(NextPowerOfTwo(tiles)), 14);
  // Tile and polygon bits share 22: 96 slots round up to 128, so 7 bits for tiles and 15 for
  // polygons, 32768 per tile. At the cap of 14 tile bits, 8 are left, or 256 polygons.
  const int polyBits = 22 - tileBits;
  dtNavMeshParams meshParams{};
  meshParams.orig[0] = layout.origin.x;
  meshParams.orig[1] = layout.origin.y;
  meshParams.orig[2] = layout.origin.z;
  // Tile size in world units, 32 cells of 0.2 giving 6.4; it has to match the cache's tiles, as
  // both grids start at the same origin.
  meshParams.tileWidth = static_cast<float>(layout.tileSize) * layout.cellSize;
  meshParams.tileHeight = meshParams.tileWidth;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  navMesh = dtAllocNavMesh();
  if (navMesh == nullptr || dtStatusFailed(navMesh->init(&meshParams))) {
    error = "the Detour mesh could not be set up";
    return false;
  }
  query = dtAllocNavMeshQuery();
  // The 2048 is the number of search nodes, which bounds how far one path search can spread.
  if (query == nullptr || dtStatusFailed(query->init(navMesh, 2048))) {
    error = "the path query could not be set up";
    return false;
  }
  return true;
}

bool DetourNavMesh::AddTileLayer(const dtTileCacheLayerHeader& header, const unsigned char* heights,
                                 const unsigned char* areas, const unsigned char* connections, std::string& error) {
  // Detour's builder takes a header it may write to, so it gets a copy of the caller's.
  dtTileCacheLayerHeader copy = header;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (dtStatusFailed(dtBuildTileCacheLayer(compressor.get(), &copy, heights, areas, connections, &data, &dataSize))) {
    error = "a tile layer could not be stored";
    return false;
  }
  // With this flag the cache owns the data once it accepts it. When it refuses, the data is still
  // ours and has to be freed here.
  if (dtStatusFailed(tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
    dtFree(data);
    error = "more floor layers are stacked over one spot than the mesh holds (" + std::to_string(layout.layersPerTile) +
            ")";
    return false;
  }
  // Only stored layers widen the bounds, which FindNearest checks before it asks Detour.
  const Vector3 low{header.bmin[0], header.bmin[1], header.bmin[2]};
  const Vector3 high{header.bmax[0], header.bmax[1], header.bmax[2]};
  Cover(low, high);
  return true;
}

// Run it after the last AddTileLayer. A grid place without layers counts as a success and simply
// gets no polygons.
bool DetourNavMesh::BuildTiles(std::string& error) {
  for (int z = 0; z < layout.tilesZ; ++z)
    for (int x = 0; x < layout.tilesX; ++x)
      if (dtStatusFailed(tileCache->buildNavMeshTilesAt(x, z, navMesh))) {
        error = "tile (" + std::to_string(x) + ", " + std::to_string(z) + ") could not be turned into polygons";
        return false;
      }
  return true;
}

bool DetourNavMesh::FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const {
  // Far outside there is nothing to find (and Detour's tile arithmetic would overflow).
  if (!Near(position, halfExtents)) return false;
  const float center[3] = {position.x, position.y, position.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  float nearest[3];
  dtPolyRef ref = 0;
  // Detour reports success even when the box holds no polygon; the reference then stays 0. In both
  // cases `out` is left as it was.
  if (dtStatusFailed(query->findNearestPoly(center, extents, filter.get(), &ref, nearest)) || ref == 0) return false;
  out.poly = ref;
  out.position = {nearest[0], nearest[1], nearest[2]};
  return true;
}

// Works in two passes: a chain of polygons first, then the straight corners through that chain. A
// chain cut off at 256 polygons still counts as a success, and the way then ends on its last
// polygon, as for a goal out of reach.
bool DetourNavMesh::FindPath(const Point& from, const Point& to, std::vector<Vector3>& corners) const {
  constexpr int maxPolys = 256;
  const float start[3] = {from.position.x, from.position.y, from.position.z};
  const float end[3] = {to.position.x, to.position.y, to.position.z};
  dtPolyRef polys[maxPolys];
  int polyCount = 0;
  if (dtStatusFailed(query->findPath(static_cast<dtPolyRef>(from.poly), static_cast<dtPolyRef>(to.poly), start, end,
                                     filter.get(), polys, &polyCount, maxPolys)) ||
      polyCount == 0)
    return false;
  // Out of reach: the way ends at the point of its last polygon nearest the goal.
  float reach[3] = {end[0], end[1], end[2]};
  if (polys[polyCount - 1] != static_cast<dtPolyRef>(to.poly))
    query->closestPointOnPoly(polys[polyCount - 1], end, reach, nullptr);
  float points[maxPolys * 3];
  int pointCount = 0;
  if (dtStatusFailed(
          query->findStraightPath(start, reach, polys, polyCount, points, nullptr, nullptr, &pointCount, maxPolys)) ||
      pointCount == 0)
    return false;
  // Cleared only now, so a failed search leaves the caller's list untouched.
  corners.clear();
  for (int i = 0; i < pointCount; ++i) corners.push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
  return true;
}

// Walks all tile slots; unused ones have no header. The result changes when obstacles recut tiles.
int DetourNavMesh::PolyCount() const {
  const dtNavMesh& mesh = *navMesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile != nullptr && tile->header != nullptr)
      count += tile->header->polyCount;
  return count;
}

// Shared end of both add methods: a refused request becomes id 0, an accepted one is counted at
// once, though it cuts the mesh only at ApplyObstacles.
NavMesh::ObstacleId DetourNavMesh::Added(unsigned int status, unsigned int ref) {
  if (dtStatusFailed(status)) return 0;
  ++obstacles;
  obstaclesPending = true;
  return ref;
}

NavMesh::ObstacleId DetourNavMesh::AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) {
  const float pos[3] = {bottomCenter.x, bottomCenter.y, bottomCenter.z};
  dtObstacleRef ref = 0;
  dtStatus status = tileCache->addObstacle(pos, radius, height, &ref);
  // Only a full queue is worth a second try. A full obstacle pool has a different status detail
  // and ends as 0 in Added.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    ApplyObstacles();  // the request queue is full: work it off and ask again
    status = tileCache->addObstacle(pos, radius, height, &ref);
  }
  return Added(status, ref);
}

// The box is placed by its centre, the cylinder by the middle of its bottom. A yaw of 90 degrees
// is passed on as about 1.571 radians.
NavMesh::ObstacleId DetourNavMesh::AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees) {
  const float c[3] = {center.x, center.y, center.z};
  const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  // Detour's turn about y has the same sense as ours: local +x goes to (cos, 0, -sin).
  const float radians = yawDegrees * std::numbers::pi_v<float> / 180;
  dtObstacleRef ref = 0;
  dtStatus status = tileCache->addBoxObstacle(c, h, radians, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    ApplyObstacles();
    status = tileCache->addBoxObstacle(c, h, radians, &ref);
  }
  return Added(status, ref);
}

void DetourNavMesh::RemoveObstacle(ObstacleId id) {
  // Detour answers a removal of reference 0 with success, so without this check the count would
  // drop for an obstacle that was never added.
  if (id == 0) return;
  dtStatus status = tileCache->removeObstacle(id);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    ApplyObstacles();
    status = tileCache->removeObstacle(id);
  }
  // The count falls with every accepted request, so each id should be removed once.
  if (dtStatusSucceed(status)) {
    --obstacles;
    obstaclesPending = true;
  }
}

// True means that requests were waiting, false that there was nothing to do and the tiles were not
// touched.
bool DetourNavMesh::ApplyObstacles() {
  if (!obstaclesPending) return false;
  obstaclesPending = false;
  // Each update rebuilds at most one tile; a handful of pots touch a handful of tiles.
  const int limit = tileCache->getTileCount() + 64;
  // Set by the cache once no request and no touched tile is left, which normally ends the loop
  // well before the limit.
  bool upToDate = false;
  for (int i = 0; i < limit && !upToDate; ++i)
    if (dtStatusFailed(tileCache->update(0, navMesh, &upToDate))) break;
  return true;
}

}  // namespace qd
