/*
 * Lists the box's fields for registration and builds its world shape afresh from the transform on
 * each call.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void BoxCollider::Register() {
  TypeBuilder<BoxCollider> builder("BoxCollider");
  RegisterColliderFields(builder);
  builder.Field("size", &BoxCollider::size);
}

WorldShape BoxCollider::GetWorldShape() const {
  const Transform& transform = GetTransform();
  const Vector3 scale = transform.GetLossyScale();
  // The magnitude keeps half edges from going negative under a mirroring scale: size 2 at scale -3
  // gives 3.
  const Vector3 half{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                     std::fabs(size.z * scale.z) * 0.5f};
  return WorldShape::Box(transform.TransformPoint(center), half, transform.GetRotation());
}

}  // namespace qd
