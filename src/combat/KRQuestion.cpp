/*
 * Binds the question file's keys to the members of KRQuestion; sourceFile is left out, since the
 * file does not hold it.
 */
#include "combat/KRQuestion.h"

#include "platform/data/RecordCodec.h"

namespace qd {

void KRQuestion::Reflect(RecordBuilder<KRQuestion>& fields) {
  fields.Field("questionID", &KRQuestion::questionID)
      .Field("questionType", &KRQuestion::questionType)
      .Field("questionText", &KRQuestion::questionText)
      .Field("options", &KRQuestion::options)
      .Field("answer", &KRQuestion::answer)
      .Field("explanation", &KRQuestion::explanation);
}

}  // namespace qd
