#include "world/QFRandomObject.h"

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void QFRandomObject::Register() {
  TypeBuilder<QFRandomObject>("QFRandomObject")
      .Field("objects", &QFRandomObject::objects)
      .Field("randomRotationY", &QFRandomObject::randomRotationY)
      .Op("RandomObject", &QFRandomObject::RandomObject)
      .NotYetBuilt();
}

void QFRandomObject::RandomObject() {}

}  // namespace qd
