#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Slider;
class Text;

// The countdown of a question: slider, seconds text and the low-time warning.
class QFCombatTimer : public Component {
 public:
  Ref<Text> timeText;
  Ref<Slider> timeSlider;
  float timer = 0;          // [seconds] left
  Ref<Object> timeWarning;  // shown while less than half of the question time is left

  // The warning shows while the share of the question time left is below this.
  static constexpr float warningShare = 0.5f;

  static void Register();
  // Counts down by the scaled frame time while enabled; reaching 0 ends nothing (the combat's
  // delayed call "TimeUp" does).
  void Update() override;
  // Resets the countdown to setValue [seconds] and shows it full.
  void SetTimer(float setValue);
  // Slider, "{0} sec" text and warning for updateValue [seconds] left.
  void UpdateTimer(float updateValue);
};

}  // namespace qd
