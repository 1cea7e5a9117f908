#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Material.h"
#include "platform/widgets/Sprite.h"

namespace qd {

// A sprite drawn in a rect, tinted by its colour; a filled image shows only a share of it, a
// sliced one keeps its sprite's corners (Sprite::border) at their size and stretches the rest.
class Image : public Graphic {
 public:
  // Numbers as in scene files.
  enum class Type : int32_t { Simple = 0, Sliced = 1, Filled = 3 };
  enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

  Ref<Sprite> sprite;  // none draws a plain block of colour
  // Named imageType in C++ because Component keeps its own `type`; "type" in scene files.
  Type imageType = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Sliced: false leaves the middle out (a frame).
  bool fillCenter = true;
  // Sliced: picture pixels per canvas unit of the corners, so a corner's size [canvas units] is
  // its border [pixels] / this; 2 halves the corners. At or below 0 counts as 1.
  float pixelsPerUnitMultiplier = 1;
  // The shared material; none uses the default one.
  Ref<Material> material;

  static void Register();
  void Awake() override;

  // Share shown by a filled image, 0 (nothing) to 1 (all).
  float GetFillAmount() const { return fillAmount; }
  void SetFillAmount(float value);

  // This image's own copy of the material, made from the shared one (or empty) on first use,
  // so changing it leaves other images alone. From then on it is what this image draws with.
  Material& GetMaterialInstance();
  // What the image draws with: its instance if it has one, else the shared material (or null).
  Material* GetMaterialForRendering() const;

 private:
  float fillAmount = 1;
  std::unique_ptr<Material> materialInstance;
};

}  // namespace qd
