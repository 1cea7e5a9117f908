/*
 * Registers the sphere's fields and builds its world shape from the current transform.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void SphereCollider::Register() {
  TypeBuilder<SphereCollider> builder("SphereCollider");
  RegisterColliderFields(builder);
  builder.Field("radius", &SphereCollider::radius);
}

WorldShape SphereCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.GetLossyScale();
  // Radius 0.5 under scale (1, -4, 2) becomes 2, as the largest magnitude counts.
  return WorldShape::Sphere(transform.TransformPoint(center), std::fabs(radius) * MaxAbs(scale.x, scale.y, scale.z));
}

}  // namespace qd
