/*
 * Converts between world points and screen pixels. WorldToScreenPoint turns a point into the
 * camera's axes, scales it to -1..1 across the view and then to pixels; ScreenPointToRay takes the
 * same steps backwards. Both rely on HalfExtent and EyePosition, so a change to the view's shape
 * or to the shake reaches both alike.
 */
#include "platform/core/Camera.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"

namespace qd {

void Camera::Register() {
  TypeBuilder<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depthTextureMode", &Camera::depthTextureMode)
      .Field("isMain", &Camera::isMain);
}

Camera* Camera::Main(World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (!camera->IsEnabled()) continue;
    if (camera->isMain) return camera;
    // Only remembered, not returned, because a camera marked isMain may still follow.
    if (first == nullptr) first = camera;
  }
  return first;
}

Vector2 Camera::ScreenSize() const {
  const Screen& screen = GetWorld().screen;
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::Aspect() const {
  const Vector2 size = ScreenSize();
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1.0f;
}

Vector3 Camera::EyePosition() const {
  const Transform& view = GetTransform();
  if (shakeOffset.SqrMagnitude() == 0) return view.GetPosition();
  return view.GetPosition() + view.GetRotation() * shakeOffset;
}

Vector2 Camera::HalfExtent() const {
  // A 90 degree field of view gives tan(45°) = 1; on a 1920x1080 screen the half width is then
  // about 1.78.
  const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * MathUtil::Deg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
  const Transform& view = GetTransform();
  const Vector3 local = view.GetRotation().Inverse() * (worldPoint - EyePosition());
  const Vector2 half = HalfExtent();
  // Perspective divides by the depth; orthographic views keep sizes whatever the depth.
  const float scale = orthographic ? 1.0f : local.z;
  const float ndcX = local.x / (half.x * scale);
  const float ndcY = local.y / (half.y * scale);
  const Vector2 size = ScreenSize();
  // Moves -1..1 onto the screen: on a width of 1920, -1 lands at 0, 0 at 960 and 0.5 at 1440.
  // Points outside the view are not clamped.
  return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, local.z};
}

Camera::Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  const Transform& view = GetTransform();
  const Vector2 size = ScreenSize();
  const Vector2 half = HalfExtent();
  // An empty screen yields the ray through the middle of the view instead of dividing by zero.
  const float ndcX = size.x > 0 ? screenPoint.x / size.x * 2 - 1 : 0;
  const float ndcY = size.y > 0 ? screenPoint.y / size.y * 2 - 1 : 0;
  const Quaternion rotation = view.GetRotation();
  if (orthographic) {
    // Orthographic rays are parallel, so the screen point shifts the origin and leaves the
    // direction alone.
    const Vector3 local{ndcX * half.x, ndcY * half.y, nearClipPlane};
    return {EyePosition() + rotation * local, rotation * Vector3::Forward()};
  }
  const Vector3 local{ndcX * half.x, ndcY * half.y, 1};
  // `local` has depth 1, so scaling it by nearClipPlane puts the origin exactly on the near plane.
  // Normalizing before that would leave origins away from the centre short of the plane.
  return {EyePosition() + rotation * (local * nearClipPlane), (rotation * local).Normalized()};
}

}  // namespace qd
