#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMesh.h"

class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;
struct dtTileCacheLayerHeader;

namespace qd {

// The desktop's navigation mesh, on Detour directly: tiles kept in a tile cache, so temporary
// obstacles can be cut into the tiles they touch and taken out again, and one query object
// for paths and nearest points. Made by NavMeshBuilder. All positions are world units.
class DetourNavMesh final : public NavMesh {
 public:
  // How the tiles are laid out and what the agents are like, fixed for the life of the mesh.
  struct Layout {
    Vector3 origin;           // [world units] minimum corner of tile (0, 0)
    float cellSize = 0.2f;    // [world units]
    float cellHeight = 0.1f;  // [world units]
    int tileSize = 32;        // [cells] per side [Limit: 16..255]
    int tilesX = 1;           // [Limit: >= 1]
    int tilesZ = 1;           // [Limit: >= 1]
    int layersPerTile = 8;    // floors stacked over one tile [Limit: >= 1]
    float agentRadius = 0.4f;
    float agentHeight = 2;
    float agentMaxClimb = 0.4f;
    int maxObstacles = 256;  // [Limit: <= 65535]
  };

  DetourNavMesh();
  ~DetourNavMesh() override;

  // --- building (NavMeshBuilder) --------------------------------------------
  bool Init(const Layout& layout, std::string& error);
  // One rasterised layer of one tile, as Recast's layer builder gives it.
  bool AddTileLayer(const dtTileCacheLayerHeader& header, const unsigned char* heights, const unsigned char* areas,
                    const unsigned char* connections, std::string& error);
  // Turns the layers into Detour polygons (regions, contours, polygons per layer).
  bool BuildTiles(std::string& error);

  // --- NavMesh ------------------------------------------------------------------
  bool FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const override;
  bool FindPath(const Point& from, const Point& to, std::vector<Vector3>& corners) const override;
  int PolyCount() const override;
  ObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height) override;
  ObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees) override;
  void RemoveObstacle(ObstacleId id) override;
  bool ApplyObstacles() override;
  int ObstacleCount() const override { return obstacles; }
  const Layout& GetLayout() const { return layout; }

  // The Detour objects underneath, for the agents' path corridors and for measurements.
  dtNavMesh& Detour() const { return *navMesh; }
  dtNavMeshQuery& Query() const { return *query; }
  const dtQueryFilter& Filter() const { return *filter; }

 private:
  ObstacleId Added(unsigned int status, unsigned int ref);

  Layout layout;
  int obstacles = 0;
  bool obstaclesPending = false;
  std::unique_ptr<dtTileCacheAlloc> allocator;
  std::unique_ptr<dtTileCacheCompressor> compressor;
  std::unique_ptr<dtTileCacheMeshProcess> meshProcess;
  std::unique_ptr<dtQueryFilter> filter;
  dtNavMesh* navMesh = nullptr;
  dtTileCache* tileCache = nullptr;
  dtNavMeshQuery* query = nullptr;
};

}  // namespace qd
