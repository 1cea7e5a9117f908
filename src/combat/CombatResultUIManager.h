#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Text;

// The victory and defeat banners of a combat.
class CombatResultUIManager : public Component {
 public:
  Ref<Object> VictoryUI;
  Ref<Object> DefeatUI;
  Ref<Object> CombatStats;  // the experience panel shown with the victory banner
  Ref<Text> XPText;

  static constexpr float bannerSeconds = 2;  // [seconds of scaled time] a banner stays shown

  static void Register();
  void SetXP(int32_t XP);
  // Each shows its banner and schedules its own "RemoveCombatEndUI" after bannerSeconds.
  void ShowVictoryUI();
  void ShowDefeatUI();
  // Hides both banners and the experience panel; reached by name as a delayed call.
  void RemoveCombatEndUI();
};

}  // namespace qd
