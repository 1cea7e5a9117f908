/*
 * Shows the time left for a question on a slider and as text. SetTimer fills the slider for a new
 * question, then Update takes the frame time off and hands the rest to UpdateTimer, which redraws.
 * A missing widget is skipped.
 */
#include "combat/QFCombatTimer.h"

#include <algorithm>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/math/TextFormat.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

// "{0} sec" with the seconds to the nearest whole number, halves to even.
std::string SecondsText(float seconds) {
  // 2.5 gives "2 sec" and 3.5 gives "4 sec".
  return TextFormat::Format("{0} sec", {std::to_string(MathUtil::RoundToInt(seconds))});
}

}  // namespace

void QFCombatTimer::Register() {
  TypeBuilder<QFCombatTimer>("QFCombatTimer")
      .Field("timeText", &QFCombatTimer::timeText)
      .Field("timeSlider", &QFCombatTimer::timeSlider)
      .Field("timer", &QFCombatTimer::timer)
      .Field("timeWarning", &QFCombatTimer::timeWarning)
      .Op("SetTimer", &QFCombatTimer::SetTimer)
      .Op("UpdateTimer", &QFCombatTimer::UpdateTimer);
}

void QFCombatTimer::Update() {
  // The value may run below 0; UpdateTimer holds the text at 0.
  timer -= GetTime().deltaTime;
  UpdateTimer(timer);
}

// Leaves the warning as it was; the combat hides it itself.
void QFCombatTimer::SetTimer(float setValue) {
  timer = setValue;
  if (Slider* slider = timeSlider.Get()) {
    slider->SetMinValue(0);
    slider->SetMaxValue(setValue);
    slider->SetValue(setValue);
  }
  if (Text* text = timeText.Get()) text->text = SecondsText(setValue);
}

// Of 20 seconds, 10 left is a share of 0.5 and shows no warning, 9 left is 0.45 and does.
void QFCombatTimer::UpdateTimer(float updateValue) {
  Slider* slider = timeSlider.Get();
  if (slider != nullptr) slider->SetValue(updateValue);
  if (Text* text = timeText.Get()) text->text = SecondsText(std::max(0.0f, updateValue));
  // The warning follows the slider, which keeps its value inside its range.
  if (Object* warning = timeWarning.Get(); warning != nullptr && slider != nullptr)
    warning->SetActive(slider->GetValue() / slider->GetMaxValue() < warningShare);
}

}  // namespace qd
