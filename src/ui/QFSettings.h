#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class World;

// Applies the stored sound and vibration settings at start-up.
class QFSettings : public Component {
 public:
  enum class Setting : int32_t { SoundFX = 0, Vibrations = 1 };

  static Ref<QFSettings> Instance;  // the live instance; a second one destroys its own object
  static bool VibrationsEnabled;    // haptic feedback allowed; every haptic call tests it

  static void Register();
  void Awake() override;

  // The preference key of a setting ("SettingsSoundFx", "SettingsVibrations"); null for a
  // value outside the enumeration.
  static const char* PrefKey(Setting setting);
  // The stored value of a setting in the world's preference store; 1 (on) when the key is
  // absent or the world has no store.
  static int32_t Stored(const World& world, Setting setting);
};

}  // namespace qd
