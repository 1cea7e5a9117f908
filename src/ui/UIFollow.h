#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

class RectTransform;
struct Screen;

// Moves an interface element onto another one, and optionally adapts its size. Works on real
// time, so it keeps moving while the game is paused. Positions are screen pixels (a rect's
// pivot); sizes are rect sizes beyond the anchors (sizeDelta, canvas units).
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
  void Update() override;

  // Where a world point shows on `screen` [pixels, origin bottom left], for a target that is no
  // interface element. The engine has no camera to ask, so this is a fixed one: at (0, 10, -10)
  // world units, looking at the world origin, 60 degrees of vertical view over the screen's
  // aspect. False for a point at or behind the camera's near plane (0.01 world units).
  static bool WorldToScreen(const Vector3& world, const Screen& screen, Vector2& pixels);

 private:
  // Vectors closer than this squared distance count as equal and nothing is written.
  static constexpr float sameDistanceSquared = 1e-10f;
  static bool Differ(const Vector2& a, const Vector2& b) { return (a - b).SqrMagnitude() >= sameDistanceSquared; }
  static bool Differ(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() >= sameDistanceSquared; }

  Ref<RectTransform> thisRectTransform;
  Ref<RectTransform> targetRectTransform;
};

}  // namespace qd
