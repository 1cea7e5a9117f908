#pragma once

namespace qd {

// What a world's navigation mesh is built for: the agents' size and step, and the resolution.
struct NavMeshSettings {
  float agentRadius = 0.4f;    // [world units] agents keep this far from walls and edges
  float agentHeight = 2;       // [world units] headroom an agent needs
  float agentMaxClimb = 0.4f;  // [world units] highest step an agent takes
  float agentMaxSlope = 45;    // [degrees] steeper floor is not walkable
  float cellSize = 0.2f;       // [world units] horizontal resolution
  float cellHeight = 0.1f;     // [world units] vertical resolution
  int tileSize = 32;           // [cells] per tile side [Limit: 16..255]
  int maxTiles = 4096;         // [Limit: <= 16384] larger floors are refused
  int maxObstacles = 256;      // temporary obstacles at a time [Limit: <= 65535]
};

}  // namespace qd
