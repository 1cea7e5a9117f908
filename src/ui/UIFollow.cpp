#include "ui/UIFollow.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

void UIFollow::Register() {
  TypeBuilder<UIFollow>("UIFollow")
      .Field("targetTransform", &UIFollow::targetTransform)
      .Field("instantFollow", &UIFollow::instantFollow)
      .Field("speed", &UIFollow::speed)
      .Field("shouldScale", &UIFollow::shouldScale)
      .Field("scaleMethod", &UIFollow::scaleMethod)
      .Field("specificScale", &UIFollow::specificScale)
      .Field("thisRectTransform", &UIFollow::thisRectTransform)
      .Field("targetRectTransform", &UIFollow::targetRectTransform)
      .NotYetBuilt();
}

}  // namespace qd
