#pragma once
#include <functional>
#include <map>
#include <string>

#include "tools/art/Canvas.h"

namespace qd::tools {

// Every sprite the build generates, by file name ("button_blue.png"), with its size in pixels
// and the code that paints it.
class SpriteBook {
 public:
  struct Recipe {
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> paint;
  };

  static const std::map<std::string, Recipe>& All();
};

}  // namespace qd::tools
