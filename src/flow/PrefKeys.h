#pragma once

namespace qd {

// The names under which progress and settings survive a restart of the app. Case matters.
struct PrefKeys {
  static constexpr const char* CurrentLevel = "CurrentLevel";              // index into the controller's levels
  static constexpr const char* PlayerXP = "PlayerXP";                      // the hero's total experience
  static constexpr const char* PlayerPreviousRank = "PlayerPreviousRank";  // rank of the last derived statistics
  static constexpr const char* SettingsVibrations = "SettingsVibrations";  // 1 on, 0 off
  static constexpr const char* SettingsSoundFx = "SettingsSoundFx";        // 1 on, 0 off
  static constexpr const char* ShowRateUs = "SHOWRATEUS";                  // 1 the rate prompt may still show
  static constexpr const char* FinishedOnboarding = "FinishedOnboarding";  // 1 once the tutorial is done
  // The answer time: 0 normal, 1 relaxed (twice the hero's question time), 2 off (no countdown).
  static constexpr const char* AnswerTime = "AnswerTime";
};

}  // namespace qd
