/*
 * Keeps the fill share within 0 to 1 and chooses between the shared material and a private copy.
 * Once that copy exists, later changes to the shared material no longer reach this image.
 */
#include "platform/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeBuilder.h"

namespace qd {

// NaN is tested first because clamp's comparisons are false for it and would let it through.
void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

Material& Image::GetMaterialInstance() {
  if (materialInstance == nullptr) {
    Material* shared = material.Get();
    materialInstance = shared != nullptr ? shared->Clone() : std::make_unique<Material>();
    // Marks only the copy; the shared material keeps its path.
    materialInstance->path += " (Instance)";
  }
  return *materialInstance;
}

Material* Image::GetMaterialForRendering() const {
  return materialInstance != nullptr ? materialInstance.get() : material.Get();
}

void Image::Awake() {
  Graphic::Awake();
  SetFillAmount(fillAmount);  // a scene may hold any number
}

void Image::Register() {
  TypeBuilder<Image> builder("Image");
  RegisterGraphicFields(builder);
  builder.Field("sprite", &Image::sprite)
      .Field("type", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillCenter", &Image::fillCenter)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Field("material", &Image::material)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace qd
