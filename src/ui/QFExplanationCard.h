#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Text;

// The card that says why the right answer is right, after a wrong answer or a time-out. It
// stays until the player taps it (its button calls Dismiss); the combat waits meanwhile.
class QFExplanationCard : public Component {
 public:
  Ref<Object> card;  // shown while open; holds the tap target
  Ref<Text> explanationText;

  static void Register();
  void Awake() override;

  void Show(const std::string& explanation);
  // Reached by name: the card's own button, or a script's {"call":"QFExplanationCard.Dismiss"}.
  void Dismiss();
  bool IsOpen() const { return open; }

 private:
  bool open = false;
};

}  // namespace qd
