/*
 * Turns floor and wall triangles into a finished DetourNavMesh. Build measures the floors, derives
 * one grid from them and sets up the mesh; BuildTile then rasterises each tile with a border,
 * closes what agents can't use and hands the remaining layers to the mesh. Polygons are made only
 * when every tile has delivered its layers. The first step that fails puts its reason in `error`,
 * and the caller gets a null mesh.
 */
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/nav/DetourNavMesh.h"
#include "platform/nav/NavMeshBuilder.h"

// The desktop's build: Recast rasterises each tile and Detour's tile cache keeps its layers.
namespace qd {
namespace {

// Keeps Recast's first error message; everything else it says is dropped.
class FirstError : public rcContext {
 public:
  // Logging has to be on for doLog to be called at all; the timers are not needed.
  FirstError() : rcContext(true) { enableTimer(false); }
  std::string message;

 protected:
  // A negative length would become a huge size_t, hence the clamp to 0.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && message.empty()) message.assign(msg, static_cast<size_t>(std::max(len, 0)));
  }
};

// Makes a Recast free function the deleter of a unique_ptr, so the many early returns in BuildTile
// release whatever was allocated by then.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSet = std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

}  // namespace

std::unique_ptr<NavMesh> NavMeshBuilder::Build(std::string& error) const {
  // Has to come first: the lines below read the first floor index without looking whether there is
  // one.
  if (!Check(error)) return nullptr;
  // The mesh spans the floors; walls only matter where they stand on them.
  Vector3 low{vertices[static_cast<size_t>(floorTriangles[0]) * 3],
              vertices[static_cast<size_t>(floorTriangles[0]) * 3 + 1],
              vertices[static_cast<size_t>(floorTriangles[0]) * 3 + 2]};
  // Both corners start at a real floor vertex, so no made-up extreme values can remain in the
  // result.
  Vector3 high = low;
  // Goes by index, not over all vertices: walls share the vertex array and must not widen the
  // mesh.
  for (int index : floorTriangles) {
    const float* v = &vertices[static_cast<size_t>(index) * 3];
    low = {std::min(low.x, v[0]), std::min(low.y, v[1]), std::min(low.z, v[2])};
    high = {std::max(high.x, v[0]), std::max(high.y, v[1]), std::max(high.z, v[2])};
  }

  const Settings& s = settings;
  rcConfig base{};
  base.cs = s.cellSize;
  base.ch = s.cellHeight;
  base.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts in whole cells, so each size is rounded to the cautious side: height and radius
  // up, climb down. With cells of 0.25, a height of 1.9 is 7.6 cells and becomes 8, a climb of 0.4
  // is 1.6 cells and becomes 1.
  base.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  base.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  base.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  base.maxEdgeLen = static_cast<int>(12 / s.cellSize);
  base.maxSimplificationError = 0.5f;
  base.minRegionArea = 8 * 8;
  base.mergeRegionArea = 20 * 20;
  base.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  base.tileSize = s.tileSize;
  // Each tile is rasterised with a rim of its neighbours' ground, as erosion and the ledge filter
  // treat the field's edge as an end of the floor. A radius of 2 cells gives a border of 5, so a
  // tile of 32 cells is worked on as 42.
  base.borderSize = base.walkableRadius + 3;
  base.width = base.tileSize + base.borderSize * 2;
  base.height = base.width;
  base.bmin[0] = low.x;
  // A cell below the lowest floor, less a hair, so that floor lands on a cell top and agents
  // stand on it rather than a cell above.
  base.bmin[1] = low.y - s.cellHeight * 0.99f;
  base.bmin[2] = low.z;
  base.bmax[0] = high.x;
  // Leaves headroom over the highest floor, so that whatever hangs there within an agent's height
  // is still rasterised and can close it.
  base.bmax[1] = high.y + s.agentHeight + s.cellHeight;
  base.bmax[2] = high.z;

  // The span is measured in tiles in double precision before any grid size exists: Recast's
  // int cell counts overflow for floors of about 2e8 units and more, and would pass a tile check.
  const double tileWorld = static_cast<double>(s.tileSize) * static_cast<double>(s.cellSize);
  // Widened before the subtraction, so the difference itself is taken in double precision.
  const double spanX = static_cast<double>(high.x) - static_cast<double>(low.x);
  const double spanZ = static_cast<double>(high.z) - static_cast<double>(low.z);
  // At least one tile, even for floors without extent along an axis. A span of 70 units over tiles
  // of 6.4 is 10.9 and takes 11.
  const double tilesWide = std::max(1.0, std::ceil(spanX / tileWorld));
  const double tilesDeep = std::max(1.0, std::ceil(spanZ / tileWorld));
  if (!(tilesWide * tilesDeep <= static_cast<double>(s.maxTiles))) {
    char text[200];
    std::snprintf(text, sizeof text, "the floors span %.0f x %.0f world units, more than %d tiles of %.1f x %.1f",
                  spanX, spanZ, s.maxTiles, tileWorld, tileWorld);
    error = text;
    return nullptr;
  }

  int cellsX = 0;
  int cellsZ = 0;
  rcCalcGridSize(base.bmin, base.bmax, base.cs, &cellsX, &cellsZ);
  // layersPerTile is not set below and keeps its default of 8, which goes into the number of slots
  // Init reserves.
  DetourNavMesh::Layout layout;
  // BuildTile places its tiles from this same corner, which keeps tile (tx, tz) in the same spot
  // for Recast and Detour.
  layout.origin = {base.bmin[0], base.bmin[1], base.bmin[2]};
  layout.cellSize = s.cellSize;
  layout.cellHeight = s.cellHeight;
  layout.tileSize = s.tileSize;
  // Whole-number division rounded up: 350 cells in tiles of 32 are (350 + 31) / 32 = 11.
  layout.tilesX = std::max(1, (cellsX + s.tileSize - 1) / s.tileSize);
  layout.tilesZ = std::max(1, (cellsZ + s.tileSize - 1) / s.tileSize);
  layout.agentRadius = s.agentRadius;
  layout.agentHeight = s.agentHeight;
  layout.agentMaxClimb = s.agentMaxClimb;
  layout.maxObstacles = s.maxObstacles;
  // Rounding in Recast's own count can add a tile at the edge.
  if (static_cast<long long>(layout.tilesX) * layout.tilesZ > s.maxTiles) {
    error = "the floors span more than " + std::to_string(s.maxTiles) + " tiles";
    return nullptr;
  }

  auto mesh = std::make_unique<DetourNavMesh>();
  if (!mesh->Init(layout, error)) return nullptr;
  FirstError context;
  // Recast only marks the triangles that pass and leaves the others alone, so all have to start
  // out closed.
  std::vector<unsigned char> floorAreas(floorTriangles.size() / 3, RC_NULL_AREA);
  // Done once for all tiles. The test is on the upward part of the normal, so triangles wound to
  // face down stay closed, just like those too steep.
  rcMarkWalkableTriangles(&context, base.walkableSlopeAngle, vertices.data(), static_cast<int>(vertices.size() / 3),
                          floorTriangles.data(), static_cast<int>(floorAreas.size()), floorAreas.data());
  for (int tz = 0; tz < layout.tilesZ; ++tz)
    for (int tx = 0; tx < layout.tilesX; ++tx)
      if (!BuildTile(*mesh, base, tx, tz, floorAreas, error)) return nullptr;
  // Only now are all layers stored, and the cache can make polygons of them.
  if (!mesh->BuildTiles(error)) return nullptr;
  return mesh;
}

// Makes the layers of one tile; `base` stays the same for all tiles, and only the x and z bounds
// are moved in a copy. The height range is that of the whole mesh, so cell heights agree between
// tiles.
bool NavMeshBuilder::BuildTile(DetourNavMesh& mesh, const rcConfig& base, int tx, int tz,
                               const std::vector<unsigned char>& floorAreas, std::string& error) const {
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Tile 1 of a mesh starting at 0, with 6.4 units per tile and a border of 1, runs from 5.4 to
  // 13.8. That is 8.4 units, the 42 cells of 0.2 set in Build.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

  // A fresh one per tile, so the message added by `fail` comes from this tile's own steps.
  FirstError context;
  auto fail = [&](const char* step) {
    error = std::string(step) + " failed for tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ")" +
            (context.message.empty() ? "" : ": " + context.message);
    return false;
  };
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  // Floors first: where a wall's span merges with a floor's, the wall's top and area win.
  if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, floorTriangles.data(), floorAreas.data(),
                            static_cast<int>(floorAreas.size()), *solid, cfg.walkableClimb))
    return fail("rasterising the floors");
  if (!wallTriangles.empty()) {
    // Walls fill space in the height field but start with no walkable area of their own.
    const std::vector<unsigned char> wallAreas(wallTriangles.size() / 3, RC_NULL_AREA);
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, wallTriangles.data(), wallAreas.data(),
                              static_cast<int>(wallAreas.size()), *solid, cfg.walkableClimb))
      return fail("rasterising the walls");
  }
  // Opens closed spans that lie within a climb above walkable ground, such as kerbs. It can open
  // low wall tops as well; the footprints further down close them again.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  // Closes spans beside a drop deeper than the climb. It runs after the filter above, so kerbs
  // opened there are tested too.
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  // Closes spans with less free height above them than an agent needs.
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return fail("the compact height field");
  // The remaining steps read only the compact field, so this memory can go early.
  solid.reset();
  // Walls close the floor under and around them, however low they are, before the erosion
  // keeps agents a radius away from every closed cell.
  for (const Footprint& footprint : footprints)
    rcMarkConvexPolyArea(&context, footprint.outline.data(), static_cast<int>(footprint.outline.size() / 3),
                         footprint.minY - cfg.ch, footprint.maxY + cfg.ch, RC_NULL_AREA, *compact);
  // Needs the closed cells in their final state: ground closed after this would get no margin
  // around it.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return fail("eroding by the agent radius");

  LayerSet layers(rcAllocHeightfieldLayerSet());
  // A tile cache layer holds one height per cell, so floors above each other are split up here.
  // The border is cut off again, leaving tileSize cells per side.
  if (!layers || !rcBuildHeightfieldLayers(&context, *compact, cfg.borderSize, cfg.walkableHeight, *layers))
    return fail("splitting into layers");
  // A tile without walkable ground may have no layers; it then adds nothing and still succeeds.
  for (int i = 0; i < layers->nlayers; ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The tile cache calls its second grid axis y; here that is world z.
    header.ty = tz;
    // Tells apart the layers stacked over the same tile.
    header.tlayer = i;
    std::copy(layer.bmin, layer.bmin + 3, header.bmin);
    std::copy(layer.bmax, layer.bmax + 3, header.bmax);
    // The header stores cell counts in single bytes, which is why a tile may have at most 255
    // cells per side.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    // The mesh packs the grids into a buffer of its own, so `layers` may free them on return. It
    // has also set `error` itself, so `fail` must not overwrite it.
    if (!mesh.AddTileLayer(header, layer.heights, layer.areas, layer.cons, error)) return false;
  }
  return true;
}

}  // namespace qd
