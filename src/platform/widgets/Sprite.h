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
  // [pixels of the picture] How far the corners a sliced image keeps unstretched reach in from
  // each edge; all 0 for a picture that has none.
  struct Border {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const Border&, const Border&) = default;
  };

  Vector2 pixelSize;  // [pixels] width and height of the picture
  Border border;
  bool solid = false;  // generated: every pixel is solidColor
  Color solidColor = Color::White();

  // Reads the size from the PNG header of `file` and the border from the sidecar next to it,
  // `file` + ".json" = {"border": [left, bottom, right, top]} in pixels (no sidecar: no border).
  // Throws std::runtime_error, one line naming the file (and the place in a sidecar), when the
  // picture is not a readable PNG or the sidecar is broken. For AssetLibrary::RegisterLoader<Sprite>.
  static std::unique_ptr<Sprite> Load(const std::filesystem::path& file);
  // The border a sidecar holds; `pixelSize` [pixels] bounds it. Throws as Load does.
  static Border LoadBorder(const std::filesystem::path& sidecar, Vector2 pixelSize);
  // A generated sprite of one colour; `name` becomes its path.
  static std::unique_ptr<Sprite> Solid(std::string name, const Color& color, Vector2 pixelSize = {4, 4});
};

}  // namespace qd
