/*
 * Gathers the widget set-up into two calls: one runs the type registration of each widget listed,
 * the other gives the asset library passed in its loaders for sprites and materials.
 */
#include "platform/data/AssetLibrary.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GridLayoutGroup.h"
#include "platform/widgets/HorizontalLayoutGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Material.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RegisterWidgetTypes.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VerticalLayoutGroup.h"

namespace qd {

// A new widget with a Register method needs its own line here; nothing in this function discovers
// types by itself.
void RegisterWidgetTypes() {
  RectTransform::Register();
  Canvas::Register();
  CanvasGroup::Register();
  Image::Register();
  Text::Register();
  Selectable::Register();
  Button::Register();
  Slider::Register();
  ScrollRect::Register();
  InputField::Register();
  EventSystem::Register();
  VerticalLayoutGroup::Register();
  HorizontalLayoutGroup::Register();
  GridLayoutGroup::Register();
  RectMask2D::Register();
}

// The Load functions are handed over as pointers, so no picture or material is read here.
void RegisterWidgetAssetLoaders(AssetLibrary& assets) {
  assets.RegisterLoader<Sprite>(&Sprite::Load);
  assets.RegisterLoader<Material>(&Material::Load);
}

}  // namespace qd
