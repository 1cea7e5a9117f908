/*
 * Shows one randomly chosen object from a list and turns its own transform by a random angle of up
 * to randomRotationY degrees. With an empty list Start returns before any random draw or turn.
 */
#include "world/QFRandomObject.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFRandomObject::Register() {
  TypeBuilder<QFRandomObject>("QFRandomObject")
      .Field("objects", &QFRandomObject::objects)
      .Field("randomRotationY", &QFRandomObject::randomRotationY)
      .Op("RandomObject", &QFRandomObject::RandomObject);
}

void QFRandomObject::Start() {
  if (objects.empty()) return;
  RandomObject();
  const float turn = GetWorld().random.Range(0.0f, randomRotationY);
  // Turning about the world's up axis first adds to the y Euler angle and keeps x and z.
  Transform& transform = GetTransform();
  transform.localRotation = Quaternion::AngleAxis(turn, Vector3::Up()) * transform.localRotation;
}

void QFRandomObject::RandomObject() {
  if (objects.empty()) return;
  // All variants are hidden first, so whatever was visible before does not remain beside the
  // chosen one.
  for (const Ref<Object>& variant : objects)
    if (Object* object = variant.Get()) object->SetActive(false);
  // An object listed twice is twice as likely to be picked; picking an empty entry leaves every
  // variant hidden.
  const int32_t pick = GetWorld().random.Range(0, static_cast<int32_t>(objects.size()));
  if (Object* chosen = objects.at(static_cast<size_t>(pick)).Get()) chosen->SetActive(true);
}

}  // namespace qd
