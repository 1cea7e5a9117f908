#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/data/FieldCodec.h"
#include "platform/math/Vector3.h"

namespace qd {

// One triangle of floor geometry, its corners in the owning object's space [world units].
struct NavTriangle {
  Vector3 a;
  Vector3 b;
  Vector3 c;
};

// Files write a triangle as its three corners: [[x, y, z], [x, y, z], [x, y, z]].
template <>
struct FieldCodec<NavTriangle> {
  static void Read(NavTriangle& out, const nlohmann::json& value, LoadContext& context);
  static std::string TypeName() { return "triangle"; }
};

}  // namespace qd
