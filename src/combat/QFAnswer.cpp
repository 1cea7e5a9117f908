/*
 * Registers the two data fields of an answer button by name.
 */
#include "combat/QFAnswer.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void QFAnswer::Register() {
  TypeBuilder<QFAnswer>("QFAnswer").Field("isCorrect", &QFAnswer::isCorrect).Field("btnUIIndex", &QFAnswer::btnUIIndex);
}

}  // namespace qd
