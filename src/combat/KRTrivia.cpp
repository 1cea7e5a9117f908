/*
 * Binds the root key "trivia" to the list of questions.
 */
#include "combat/KRTrivia.h"

#include "platform/data/RecordCodec.h"

namespace qd {

void KRTrivia::Reflect(RecordBuilder<KRTrivia>& fields) { fields.Field("trivia", &KRTrivia::trivia); }

}  // namespace qd
