#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/widgets/Sprite.h"

namespace qd {

// A picture standing in the world, turned towards the camera (a billboard): how characters
// look. Or one lying on the ground, as their soft shadows do. The object's world position is where the pivot sits and
// its scale stretches the size; its rotation is not used, the facing decides which way the picture turns. Drawn with
// alpha blending after the solid shapes, farthest first.
class SpriteRenderer : public Component {
 public:
  // Numbers as in scene files.
  enum class Facing : int32_t {
    Upright = 0,  // turns only about the world's up axis, so it stands on the ground
    Full = 1,     // lies in the camera's view plane, whichever way the camera looks
    Ground = 2,   // lies flat facing up, its top towards world +z, whatever the camera (shadows)
  };

  Ref<Sprite> sprite;             // none draws a plain block of colour
  Vector2 size = Vector2::One();  // [world units, before the object's scale] width and height
  Vector2 pivot{0.5f, 0};         // [share of size, from the bottom left] the point on the object
  Color color = Color::White();   // tints the picture; alpha 0 hides it
  bool flipX = false;             // mirrored left to right
  Facing facing = Facing::Upright;

  static void Register();
};

}  // namespace qd
