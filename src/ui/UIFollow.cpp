#include "ui/UIFollow.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/widgets/RectTransform.h"

namespace qd {

namespace {

// The fixed camera of WorldToScreen.
constexpr Vector3 cameraPosition{0, 10, -10};
constexpr Vector3 cameraLookAt{0, 0, 0};
constexpr float cameraFieldOfView = 60;  // [degrees] vertical
constexpr float cameraNear = 0.01f;      // [world units]

// Where the target shows on screen [pixels]: an element's pivot, or a world object seen by the
// main camera (the fixed camera when the world has none). False when it cannot be seen.
bool TargetScreenPosition(const Object& target, const RectTransform* targetRect, World& world, Vector2& pixels) {
  if (targetRect != nullptr) {
    pixels = targetRect->GetScreenPosition();
    return true;
  }
  const Vector3 position = target.GetTransform().GetPosition();
  if (const Camera* camera = Camera::Main(world)) {
    const Vector3 point = camera->WorldToScreenPoint(position);
    if (point.z <= camera->nearClipPlane) return false;
    pixels = {point.x, point.y};
    return true;
  }
  return UIFollow::WorldToScreen(position, world.screen, pixels);
}

}  // namespace

void UIFollow::Register() {
  TypeBuilder<UIFollow>("UIFollow")
      .Field("targetTransform", &UIFollow::targetTransform)
      .Field("instantFollow", &UIFollow::instantFollow)
      .Field("speed", &UIFollow::speed)
      .Field("shouldScale", &UIFollow::shouldScale)
      .Field("scaleMethod", &UIFollow::scaleMethod)
      .Field("specificScale", &UIFollow::specificScale)
      .Field("thisRectTransform", &UIFollow::thisRectTransform)
      .Field("targetRectTransform", &UIFollow::targetRectTransform);
}

bool UIFollow::WorldToScreen(const Vector3& world, const Screen& screen, Vector2& pixels) {
  const Vector3 forward = (cameraLookAt - cameraPosition).Normalized();
  const Vector3 right = Vector3::Cross(Vector3::Up(), forward).Normalized();
  const Vector3 up = Vector3::Cross(forward, right);
  const Vector3 offset = world - cameraPosition;
  const float depth = Vector3::Dot(offset, forward);
  if (depth <= cameraNear || screen.width <= 0 || screen.height <= 0) return false;
  const float halfHeight = depth * std::tan(cameraFieldOfView * 0.5f * MathUtil::Deg2Rad);
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  const float ndcX = Vector3::Dot(offset, right) / (halfHeight * aspect);
  const float ndcY = Vector3::Dot(offset, up) / halfHeight;
  pixels = {(ndcX + 1) * 0.5f * static_cast<float>(screen.width),
            (ndcY + 1) * 0.5f * static_cast<float>(screen.height)};
  return true;
}

void UIFollow::Update() {
  Object* target = targetTransform.Get();
  if (target == nullptr) return;
  thisRectTransform = GetComponent<RectTransform>();
  targetRectTransform = target->GetComponent<RectTransform>();
  RectTransform* own = thisRectTransform.Get();
  if (own == nullptr) return;  // only an interface element can be placed on screen
  const RectTransform* aim = targetRectTransform.Get();

  // Real time: the tutorial moves its frames while game time stands still.
  const float t = MathUtil::Clamp01(speed * GetTime().unscaledDeltaTime);
  Vector2 goal;
  const bool seen = TargetScreenPosition(*target, aim, GetWorld(), goal);

  if (instantFollow) {
    if (seen) own->SetScreenPosition(goal);
    // Whatever the scale method says: an instant follower takes the target's size.
    if (shouldScale && aim != nullptr) own->sizeDelta = aim->sizeDelta;
    return;
  }

  if (seen) {
    const Vector2 from = own->GetScreenPosition();
    if (Differ(from, goal)) own->SetScreenPosition(Vector2::Lerp(from, goal, t));
  }
  if (!shouldScale) return;
  if (scaleMethod == ScaleMethod::ToTargetScale) {
    if (aim != nullptr && Differ(own->sizeDelta, aim->sizeDelta))
      own->sizeDelta = Vector2::Lerp(own->sizeDelta, aim->sizeDelta, t);
  } else {
    Vector3& scale = GetTransform().localScale;
    if (Differ(scale, specificScale)) scale = Vector3::Lerp(scale, specificScale, t);
  }
}

}  // namespace qd
