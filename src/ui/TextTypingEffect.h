#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Text;

// Types its label's text one character at a time, in real time.
class TextTypingEffect : public Component {
 public:
  static void Register();
  // Captures the label's text and clears the label.
  void Start() override;
  // Notes a tap, typing or not; the next character step uses it.
  void Update() override;
  // Returned without running; the caller starts it and may wait for it. Types one character
  // (code point of the UTF-8 text) per step, pausing `timeBetweenLetters` after each.
  Sequence UpdateText();

 private:
  // Reached by name: starts the sequence on this component.
  void StartUpdateText();
  float timeBetweenLetters = 0.05f;  // [seconds of real time]
  Ref<Text> textComponent;
  std::string wholeText;
  bool shouldSkip = false;
};

}  // namespace qd
