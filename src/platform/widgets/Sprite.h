#pragma once
#include <filesystem>
#include <memory>

#include "platform/data/Asset.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace qd {

// A picture an image shows: a PNG from the content folder, or a generated block of one colour.
class Sprite : public Asset {
 public:
  Vector2 pixelSize;   // [pixels] width and height of the picture
  bool solid = false;  // generated: every pixel is solidColor
  Color solidColor = Color::White();

  // Reads the size from the PNG header of `file`; throws std::runtime_error naming the file
  // when it is not a readable PNG. For AssetLibrary::RegisterLoader<Sprite>.
  static std::unique_ptr<Sprite> Load(const std::filesystem::path& file);
  // A generated sprite of one colour; `name` becomes its path.
  static std::unique_ptr<Sprite> Solid(std::string name, const Color& color, Vector2 pixelSize = {4, 4});
};

}  // namespace qd
