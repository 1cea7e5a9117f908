/*
 * Computes the rects of a row or a column with the same code by picking x or y through an axis
 * number. The block's full length is summed first, because alignment needs the free room before
 * the first child can be placed.
 */
#include "platform/widgets/LinearLayoutGroup.h"

#include <algorithm>

namespace qd {

namespace {

float& Along(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void LinearLayoutGroup::Arrange(const std::vector<Vector2>& sizes, Vector2 inner, std::vector<Rect>& out) const {
  if (sizes.empty()) return;
  const int across = 1 - axis;
  const bool fillAlong = axis == 0 ? fillWidth : fillHeight;
  const bool fillAcross = axis == 0 ? fillHeight : fillWidth;
  const float count = static_cast<float>(sizes.size());
  // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
  const float shared = std::max(0.0f, (Along(inner, axis) - spacing * (count - 1)) / count);
  const Vector2 share = AlignmentShare();
  float total = spacing * (count - 1);
  for (const Vector2& s : sizes) total += fillAlong ? shared : Along(s, axis);
  // Negative when the children overflow, so a centred block sticks out equally at both ends.
  float at = (Along(inner, axis) - total) * Along(share, axis);
  for (Vector2 size : sizes) {
    if (fillAlong) Along(size, axis) = shared;
    if (fillAcross) Along(size, across) = Along(inner, across);
    Vector2 corner;
    Along(corner, axis) = at;
    Along(corner, across) = (Along(inner, across) - Along(size, across)) * Along(share, across);
    out.push_back({corner.x, corner.y, size.x, size.y});
    at += Along(size, axis) + spacing;
  }
}

}  // namespace qd
