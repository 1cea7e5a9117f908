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
  // Returned without running; the caller starts it and may wait for it.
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
