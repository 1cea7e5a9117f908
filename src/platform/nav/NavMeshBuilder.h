#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"

struct rcConfig;

namespace qd {

class DetourNavMesh;
class NavMesh;
class Transform;

// Builds a navigation mesh from floor and wall geometry given in world units. Each tile goes
// through Recast (rasterise, filter, compact, erode by the agent radius, split into layers)
// and is kept in a Detour tile cache, which turns the layers into regions, contours and
// polygons, so that temporary obstacles can be cut in later. Heights on the mesh come from
// the polygons, to within one cell height.
class NavMeshBuilder {
 public:
  using Settings = NavMeshSettings;
  // The 8 corners of a box, world units; corner i is at +x when bit 0 of i is set, at +y for
  // bit 1 and at +z for bit 2.
  using Box = std::array<Vector3, 8>;

  NavMeshBuilder() = default;
  explicit NavMeshBuilder(const Settings& settings);

  // The corners of the box of `size` around `center` in the object space of `transform`.
  static Box BoxCorners(const Transform& transform, const Vector3& center, const Vector3& size);

  // Walkable where not steeper than agentMaxSlope, whichever way the corners wind.
  void AddFloorTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // A solid block whose top is floor.
  void AddFloorBox(const Box& box);
  // A solid block nobody walks on, nor within agentRadius of it.
  void AddWallBox(const Box& box);
  bool HasFloor() const { return !floorTriangles.empty(); }
  const Settings& GetSettings() const { return settings; }

  // Null with `error` set when there is no floor or the floors span too many tiles.
  std::unique_ptr<NavMesh> Build(std::string& error) const;

 private:
  // A wall's outline seen from above and its height range: every floor cell inside is closed.
  struct Footprint {
    std::vector<float> outline;  // x, y, z per corner, convex
    float minY;
    float maxY;
  };

  // False with `error` set when there is no floor or a corner is not a finite number.
  bool Check(std::string& error) const;
  int AddVertex(const Vector3& v);
  void AddBoxFaces(const Box& box, std::vector<int>& triangles, bool outward);
  bool BuildTile(DetourNavMesh& mesh, const rcConfig& base, int tx, int tz,
                 const std::vector<unsigned char>& floorAreas, std::string& error) const;

  Settings settings;
  std::vector<float> vertices;  // x, y, z
  std::vector<int> floorTriangles;
  std::vector<int> wallTriangles;
  std::vector<Footprint> footprints;
};

}  // namespace qd
