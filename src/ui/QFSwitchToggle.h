#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/QFSettings.h"

namespace qd {

class CanvasGroup;
class Slider;

// A settings switch on a slider: applies and stores its setting.
class QFSwitchToggle : public Component {
 public:
  QFSettings::Setting setting = QFSettings::Setting::SoundFX;
  Ref<CanvasGroup> tintCanvasGroup;  // alpha 1 shows on, 0 off

  static void Register();
  void Awake() override;
  void Update() override;
  // Applies `newValue` (0 off, 1 on) to the setting at once, stores it rounded to the nearest
  // integer (halves to even) and restarts the tint fade.
  void Set(float newValue);

 private:
  bool IsBoundInScene(const Slider& own) const;
  void BindToSlider(Slider& own);

  Ref<Slider> slider;
  float tintAlpha = 0;
  float timeElapsed = 0;      // [seconds of scaled time] since the last flip
  float lerpDuration = 0.2f;  // [seconds]
};

}  // namespace qd
