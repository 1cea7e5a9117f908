#include "ui/TextTypingEffect.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

constexpr double startDelay = 0.3;  // [seconds of real time] lets the label's Start run first

// Bytes of the UTF-8 character that starts at `at`. A character outside the Basic Multilingual
// Plane stays whole; a stray or cut-off byte counts as one character of its own.
size_t CharacterLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if ((lead & 0xE0) == 0xC0)
    length = 2;
  else if ((lead & 0xF0) == 0xE0)
    length = 3;
  else if ((lead & 0xF8) == 0xF0)
    length = 4;
  if (at + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

void TextTypingEffect::Register() {
  TypeBuilder<TextTypingEffect>("TextTypingEffect")
      .Field("timeBetweenLetters", &TextTypingEffect::timeBetweenLetters)
      .Field("textComponent", &TextTypingEffect::textComponent)
      .Field("wholeText", &TextTypingEffect::wholeText)
      .Field("shouldSkip", &TextTypingEffect::shouldSkip)
      .Op("UpdateText", &TextTypingEffect::StartUpdateText);
}

void TextTypingEffect::Start() {
  textComponent = GetComponent<Text>();
  if (Text* label = textComponent.Get()) {
    wholeText = label->text;
    label->text.clear();
  }
}

void TextTypingEffect::Update() {
  if (GetWorld().input.GetPointerDown()) shouldSkip = true;
}

Sequence TextTypingEffect::UpdateText() {
  co_await WaitRealSeconds(startDelay);
  const std::string typed = wholeText;
  for (size_t at = 0; at < typed.size();) {
    if (shouldSkip) {
      shouldSkip = false;
      if (Text* label = textComponent.Get()) label->text = wholeText;
      co_return;
    }
    const size_t length = CharacterLength(typed, at);
    if (Text* label = textComponent.Get()) label->text.append(typed, at, length);
    at += length;
    co_await WaitRealSeconds(timeBetweenLetters);
  }
}

void TextTypingEffect::StartUpdateText() { StartSequence(UpdateText(), "UpdateText"); }

}  // namespace qd
