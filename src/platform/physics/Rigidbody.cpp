/*
 * Registers the body class with isKinematic as its one listed field.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void Rigidbody::Register() { TypeBuilder<Rigidbody>("Rigidbody").Field("isKinematic", &Rigidbody::isKinematic); }

}  // namespace qd
