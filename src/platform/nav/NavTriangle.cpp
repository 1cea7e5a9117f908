/*
 * Reads a floor triangle from a JSON array of exactly three corners, passing each to the Vector3
 * codec in the order a, b, c.
 */
#include "platform/nav/NavTriangle.h"

#include <nlohmann/json.hpp>

namespace qd {

void FieldCodec<NavTriangle>::Read(NavTriangle& out, const nlohmann::json& value, LoadContext& context) {
  if (!value.is_array() || value.size() != 3)
    codec::Expected(context, "a triangle [[x, y, z], [x, y, z], [x, y, z]]", value);
  Vector3* corners[3] = {&out.a, &out.b, &out.c};
  for (size_t i = 0; i < 3; ++i) {
    LoadContext::FieldScope at(context, i);
    FieldCodec<Vector3>::Read(*corners[i], value[i], context);
  }
}

}  // namespace qd
