#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

#include "tools/art/Canvas.h"

namespace qd::tools {

// Every sprite the build generates, by file name ("button_blue.png"), with its size in pixels,
// the code that paints it and, for the ones the interface stretches, the border a sliced image
// keeps unstretched.
class SpriteBook {
 public:
  struct Recipe {
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> paint;
    // [pixels] left, bottom, right, top, written to the sidecar NAME.png.json; all 0: no sidecar.
    std::array<int, 4> border{};

    bool Sliced() const { return border != std::array<int, 4>{}; }
  };

  // {"border": [left, bottom, right, top]}, as Sprite::Load reads it.
  static std::string SidecarText(const Recipe& recipe);

  static const std::map<std::string, Recipe>& All();
};

}  // namespace qd::tools
