/*
 * Copies the stored preferences into global state once, when the component wakes: a static
 * vibration flag and the audio listener's volume. Stored does the reading and needs no instance,
 * as it works from a world alone.
 */
#include "ui/QFSettings.h"

#include "flow/PrefKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/Services.h"

namespace qd {

Ref<QFSettings> QFSettings::Instance;
bool QFSettings::VibrationsEnabled = true;

void QFSettings::Register() { TypeBuilder<QFSettings>("QFSettings"); }

const char* QFSettings::PrefKey(Setting setting) {
  switch (setting) {
    case Setting::SoundFX:
      return PrefKeys::SettingsSoundFx;
    case Setting::Vibrations:
      return PrefKeys::SettingsVibrations;
  }
  return nullptr;
}

int32_t QFSettings::Stored(const World& world, Setting setting) {
  const Services* services = Services::Find(world);
  const PrefsStore* prefs = services != nullptr ? services->prefs : nullptr;
  const char* key = PrefKey(setting);
  // A missing store, key or value reads as 1, so a first launch starts with both settings on.
  return prefs != nullptr && key != nullptr ? prefs->GetInt(key, 1) : 1;
}

void QFSettings::Awake() {
  if (Instance && Instance.Get() != this) {
    GetWorld().Destroy(&GetObject());
    return;
  }
  Instance = this;
  // Any non-zero value, negative ones included, allows vibration.
  VibrationsEnabled = Stored(GetWorld(), Setting::Vibrations) != 0;
  // Only an explicit 0 mutes; any other value keeps whatever volume the listener has.
  if (Stored(GetWorld(), Setting::SoundFX) == 0) AudioListener::volume = 0;
}

}  // namespace qd
