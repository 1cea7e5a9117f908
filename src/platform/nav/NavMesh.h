#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector3.h"

class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;
struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;
struct dtTileCacheLayerHeader;

namespace qd {

// A built navigation mesh: Detour tiles kept in a tile cache, so temporary obstacles can be
// cut into the tiles they touch and taken out again, and one query object for paths and
// nearest points. Made by NavMeshBuilder. All positions are world units.
class NavMesh {
 public:
  // A point on the mesh and the polygon it lies on.
  struct Point {
    dtPolyRef poly = 0;
    Vector3 position;
  };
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
  using ObstacleId = uint32_t;  // 0 is none

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // --- building (NavMeshBuilder) --------------------------------------------
  bool Init(const Layout& layout, std::string& error);
  // One rasterised layer of one tile, as Recast's layer builder gives it.
  bool AddTileLayer(const dtTileCacheLayerHeader& header, const unsigned char* heights, const unsigned char* areas,
                    const unsigned char* connections, std::string& error);
  // Turns the layers into Detour polygons (regions, contours, polygons per layer).
  bool BuildTiles(std::string& error);

  // --- queries ----------------------------------------------------------------
  // The mesh point nearest `position` within the box of `halfExtents` around it; false if none.
  bool FindNearest(const Vector3& position, const Vector3& halfExtents, Point& out) const;
  // The mesh point nearest `position`, however far; false only for an empty mesh.
  bool FindNearestAnywhere(const Vector3& position, Point& out) const;
  int PolyCount() const;
  Vector3 BoundsMin() const { return boundsMin; }
  Vector3 BoundsMax() const { return boundsMax; }
  const Layout& GetLayout() const { return layout; }

  // --- temporary obstacles -----------------------------------------------------
  // Shapes are taken as given: callers widen them by the agent radius. They take effect at the
  // next ApplyObstacles(). Both give 0 when the mesh holds its maximum number of obstacles.
  ObstacleId AddCylinderObstacle(const Vector3& bottomCenter, float radius, float height);
  // A box turned by `yawDegrees` about the vertical axis (the way Quaternion::Euler(0, yaw, 0) turns).
  ObstacleId AddBoxObstacle(const Vector3& center, const Vector3& halfExtents, float yawDegrees);
  void RemoveObstacle(ObstacleId id);
  // Rebuilds every tile an added or removed obstacle touches; true if any tile changed.
  bool ApplyObstacles();
  int ObstacleCount() const { return obstacles; }

  // The Detour objects underneath, for the agents' path corridors and for measurements.
  dtNavMesh& Detour() const { return *navMesh; }
  dtNavMeshQuery& Query() const { return *query; }
  const dtQueryFilter& Filter() const { return *filter; }

 private:
  // Whether the box of `halfExtents` around `position` meets the mesh's bounds (false for NaN).
  bool Near(const Vector3& position, const Vector3& halfExtents) const;
  ObstacleId Added(unsigned int status, unsigned int ref);

  Layout layout;
  Vector3 boundsMin;
  Vector3 boundsMax;
  bool boundsSet = false;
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
