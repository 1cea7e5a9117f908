/*
 * Switches the combat result banners and the experience panel on and off. Showing either banner
 * first sets all three objects, so the two never stand together, then schedules RemoveCombatEndUI
 * by its name.
 */
#include "combat/CombatResultUIManager.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

void Show(const Ref<Object>& banner, bool shown) {
  // An empty reference is skipped, so a scene may leave out any of these objects.
  if (Object* object = banner.Get()) object->SetActive(shown);
}

}  // namespace

void CombatResultUIManager::Register() {
  TypeBuilder<CombatResultUIManager>("CombatResultUIManager")
      .Field("VictoryUI", &CombatResultUIManager::VictoryUI)
      .Field("DefeatUI", &CombatResultUIManager::DefeatUI)
      .Field("CombatStats", &CombatResultUIManager::CombatStats)
      .Field("XPText", &CombatResultUIManager::XPText)
      .Op("SetXP", &CombatResultUIManager::SetXP)
      .Op("ShowVictoryUI", &CombatResultUIManager::ShowVictoryUI)
      .Op("ShowDefeatUI", &CombatResultUIManager::ShowDefeatUI)
      .Op("RemoveCombatEndUI", &CombatResultUIManager::RemoveCombatEndUI);
}

void CombatResultUIManager::SetXP(int32_t XP) {
  if (Text* text = XPText.Get()) text->text = std::to_string(XP);
}

void CombatResultUIManager::ShowVictoryUI() {
  Show(DefeatUI, false);
  Show(VictoryUI, true);
  Show(CombatStats, true);
  // Never cancelled: a banner shown within bannerSeconds of another goes with the first removal.
  Invoke("RemoveCombatEndUI", bannerSeconds);
}

void CombatResultUIManager::ShowDefeatUI() {
  Show(DefeatUI, true);
  Show(VictoryUI, false);
  Show(CombatStats, false);
  // With victory shown at 0 s and defeat at 1.5 s, victory's removal at 2 s hides the defeat
  // banner after half a second; the one at 3.5 s finds everything hidden already.
  Invoke("RemoveCombatEndUI", bannerSeconds);
}

void CombatResultUIManager::RemoveCombatEndUI() {
  Show(DefeatUI, false);
  Show(VictoryUI, false);
  Show(CombatStats, false);
}

}  // namespace qd
