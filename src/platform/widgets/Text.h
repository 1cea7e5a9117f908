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

// A text label: lines wrap at its rect's width. With `bestFit` the size shrinks, down to
// `minFontSize` at most, until the wrapped text fits the rect's height without splitting a word.
class Text : public Graphic {
 public:
  std::string text;       // UTF-8
  int32_t fontSize = 14;  // [canvas units] the type size (em height); the largest with bestFit
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bestFit = false;
  int32_t minFontSize = 10;  // [canvas units]

  static void Register();
};

}  // namespace qd
