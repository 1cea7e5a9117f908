#pragma once
#include <cstdint>
#include <string>

#include "platform/widgets/Graphic.h"

namespace qd {

// Where a text sits in its rect.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// A text label.
class Text : public Graphic {
 public:
  std::string text;       // UTF-8
  int32_t fontSize = 14;  // [canvas units] height of a line
  TextAnchor alignment = TextAnchor::UpperLeft;

  static void Register();
};

}  // namespace qd
