/*
 * Registers the capsule's fields and turns them into two segment ends and a radius in world space.
 * The direction picks the local axis, the scale that stretches the length, and the two scales of
 * which the larger widens the radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void CapsuleCollider::Register() {
  TypeBuilder<CapsuleCollider> builder("CapsuleCollider");
  RegisterColliderFields(builder);
  builder.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

WorldShape CapsuleCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.GetLossyScale();
  Vector3 axis = Vector3::Up();
  float along = scale.y;
  float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
  if (direction == Direction::X) {
    axis = Vector3::Right();
    along = scale.x;
    across = std::max(std::fabs(scale.y), std::fabs(scale.z));
  } else if (direction == Direction::Z) {
    axis = Vector3::Forward();
    along = scale.z;
    across = std::max(std::fabs(scale.x), std::fabs(scale.y));
  }
  const float worldRadius = std::fabs(radius) * across;
  // The core segment excludes the round ends: height 2 and radius 0.5 at scale 1 give 0.5 to each
  // side. A height below the diameter gives 0, which leaves a sphere.
  const float halfCore = std::max(0.0f, std::fabs(height * along) * 0.5f - worldRadius);
  const Vector3 middle = transform.TransformPoint(center);
  const Vector3 worldAxis = transform.GetRotation() * axis;
  return WorldShape::Capsule(middle - worldAxis * halfCore, middle + worldAxis * halfCore, worldRadius);
}

}  // namespace qd
