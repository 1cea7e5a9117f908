#include "ui/QFSwitchToggle.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Slider.h"

namespace qd {

void QFSwitchToggle::Register() {
  TypeBuilder<QFSwitchToggle>("QFSwitchToggle")
      .Field("setting", &QFSwitchToggle::setting)
      .Field("tintCanvasGroup", &QFSwitchToggle::tintCanvasGroup)
      .Field("slider", &QFSwitchToggle::slider)
      .Field("tintAlpha", &QFSwitchToggle::tintAlpha)
      .Field("timeElapsed", &QFSwitchToggle::timeElapsed)
      .Field("lerpDuration", &QFSwitchToggle::lerpDuration)
      .Op("Set", &QFSwitchToggle::Set);
}

void QFSwitchToggle::Awake() {
  slider = GetComponent<Slider>();
  Slider* own = slider.Get();
  if (own == nullptr) return;
  // Showing the stored position applies nothing (QFSettings did that at start-up) and must
  // not rewrite the store at every launch, so the slider is not told.
  own->SetValueWithoutNotify(static_cast<float>(QFSettings::Stored(GetWorld(), setting)));
  tintAlpha = own->GetValue();  // no fade at start: fully on or fully off
  BindToSlider(*own);
}

bool QFSwitchToggle::IsBoundInScene(const Slider& own) const {
  for (const EventBinding& binding : own.onValueChanged.Bindings())
    if (binding.target.Get() == &GetObject() && binding.type == &Type() && binding.operation != nullptr &&
        binding.operation->name == "Set")
      return true;
  return false;
}

void QFSwitchToggle::BindToSlider(Slider& own) {
  // A scene usually binds the value change to Set itself; one built without it still works.
  if (IsBoundInScene(own)) return;
  Ref<QFSwitchToggle> self(this);
  own.onValueChanged.AddListener([self](const OpArg& value) {
    const float* newValue = std::get_if<float>(&value);
    if (QFSwitchToggle* toggle = self.Get(); toggle != nullptr && newValue != nullptr) toggle->Set(*newValue);
  });
}

void QFSwitchToggle::Set(float newValue) {
  const Services* services = Services::Find(GetWorld());
  PrefsStore* prefs = services != nullptr ? services->prefs : nullptr;
  const int32_t stored = MathUtil::RoundToInt(newValue);
  switch (setting) {
    case QFSettings::Setting::Vibrations:
      QFSettings::VibrationsEnabled = newValue != 0;
      break;
    case QFSettings::Setting::SoundFX:
      // The listener takes 0..1; a value from elsewhere than the slider is kept in range.
      AudioListener::volume = std::isnan(newValue) ? 0.0f : std::clamp(newValue, 0.0f, 1.0f);
      break;
  }
  if (const char* key = QFSettings::PrefKey(setting); key != nullptr && prefs != nullptr) prefs->SetInt(key, stored);
  timeElapsed = 0;
}

void QFSwitchToggle::Update() {
  if (const Slider* own = slider.Get()) {
    const float value = own->GetValue();
    // A zero-length fade ends at once instead of dividing by zero.
    const float u = lerpDuration > 0 ? std::clamp(timeElapsed / lerpDuration, 0.0f, 1.0f) : 1.0f;
    if (value == 1) {
      if (tintAlpha < 1) {
        tintAlpha = 0 + (1 - 0) * u;
        timeElapsed += GetTime().deltaTime;
      } else {
        tintAlpha = 1;
      }
    } else if (value == 0) {
      if (tintAlpha > 0) {
        tintAlpha = 1 + (0 - 1) * u;
        timeElapsed += GetTime().deltaTime;
      } else {
        tintAlpha = 0;
      }
    }
  }
  if (CanvasGroup* tint = tintCanvasGroup.Get()) tint->alpha = tintAlpha;
}

}  // namespace qd
