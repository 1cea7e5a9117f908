#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Applies the stored sound and vibration settings at start-up.
class QFSettings : public Component {
 public:
  enum class Setting : int32_t { SoundFX = 0, Vibrations = 1 };

  static Ref<QFSettings> Instance;  // the live instance; a second one destroys its own object
  static bool VibrationsEnabled;  // haptic feedback allowed; every haptic call tests it

  static void Register();
  void Awake() override;
};

}  // namespace qd
