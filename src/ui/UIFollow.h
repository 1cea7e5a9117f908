#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qd {

class RectTransform;

// Moves an interface element onto another one, and optionally adapts its size.
class UIFollow : public Component {
 public:
  enum class ScaleMethod : int32_t { ToTargetScale = 0, ToSpecificScale = 1 };

  Ref<Object> targetTransform;  // the element to follow; empty does nothing
  bool instantFollow = false;
  float speed = 3;  // glide rate, per second of real time
  bool shouldScale = false;
  ScaleMethod scaleMethod = ScaleMethod::ToTargetScale;
  Vector3 specificScale = Vector3::One();

  static void Register();

 private:
  Ref<RectTransform> thisRectTransform;
  Ref<RectTransform> targetRectTransform;
};

}  // namespace qd
