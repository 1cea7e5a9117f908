#pragma once

namespace qd {

template <class R>
class RecordBuilder;

// Margins inside a rect [canvas units]: how far its content keeps from each edge.
struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  // In files: {"left": .., "right": .., "top": .., "bottom": ..}, any of them left out is 0.
  static void Reflect(RecordBuilder<RectOffset>& fields);

  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace qd
