#include "ui/TextTypingEffect.h"

#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Text.h"

namespace qd {

void TextTypingEffect::Register() {
  TypeBuilder<TextTypingEffect>("TextTypingEffect")
      .Field("timeBetweenLetters", &TextTypingEffect::timeBetweenLetters)
      .Field("textComponent", &TextTypingEffect::textComponent)
      .Field("wholeText", &TextTypingEffect::wholeText)
      .Field("shouldSkip", &TextTypingEffect::shouldSkip)
      .Op("UpdateText", &TextTypingEffect::StartUpdateText)
      .NotYetBuilt();
}

Sequence TextTypingEffect::UpdateText() { co_return; }

void TextTypingEffect::StartUpdateText() { StartSequence(UpdateText(), "UpdateText"); }

}  // namespace qd
