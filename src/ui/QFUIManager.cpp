#include "ui/QFUIManager.h"

#include "combat/QFCombatTimer.h"
#include "flow/QFGameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"
#include "ui/QFUnitInfo.h"

namespace qd {

Ref<QFUIManager> QFUIManager::Instance;

void QFUIManager::Register() {
  // ChangeButtonColor is called from code only: an operation reached by name takes at most one bool, int, float, text or reference.
  // DisableButton is called from code only: an operation reached by name takes at most one bool, int, float, text or reference.
  TypeBuilder<QFUIManager>("QFUIManager")
      .Field("timer", &QFUIManager::timer)
      .Field("playerInfoWorld", &QFUIManager::playerInfoWorld)
      .Field("playerInfo", &QFUIManager::playerInfo)
      .Field("enemyInfo", &QFUIManager::enemyInfo)
      .Field("worldScreenAnimator", &QFUIManager::worldScreenAnimator)
      .Field("combatScreenAnimator", &QFUIManager::combatScreenAnimator)
      .Field("dragToMoveText", &QFUIManager::dragToMoveText)
      .Field("gameController", &QFUIManager::gameController)
      .Field("settingsPopup", &QFUIManager::settingsPopup)
      .Field("settingsPopupBG", &QFUIManager::settingsPopupBG)
      .Field("settingsPopupAnimator", &QFUIManager::settingsPopupAnimator)
      .Field("settingsButton", &QFUIManager::settingsButton)
      .Field("questionAnimator", &QFUIManager::questionAnimator)
      .Field("blueButtonSprite", &QFUIManager::blueButtonSprite)
      .Field("greenButtonSprite", &QFUIManager::greenButtonSprite)
      .Field("redButtonSprite", &QFUIManager::redButtonSprite)
      .Field("yellowButtonSprite", &QFUIManager::yellowButtonSprite)
      .Field("damageIndicatorAnimator", &QFUIManager::damageIndicatorAnimator)
      .Field("onboardingHand", &QFUIManager::onboardingHand)
      .Op("EnableButton", &QFUIManager::EnableButton)
      .Op("QuestionPop", &QFUIManager::QuestionPop)
      .Op("AnimateCorrectAnswer", &QFUIManager::AnimateCorrectAnswer)
      .Op("AnimateWrongAnswer", &QFUIManager::AnimateWrongAnswer)
      .Op("ShowDamage", &QFUIManager::ShowDamage)
      .Op("DisableOnboardingHand", &QFUIManager::DisableOnboardingHand)
      .Op("EnableDragToMoveText", &QFUIManager::EnableDragToMoveText)
      .Op("DisableDragToMoveText", &QFUIManager::DisableDragToMoveText)
      .Op("OpenSettingsPopup", &QFUIManager::OpenSettingsPopup)
      .Op("CloseSettingsPopup", &QFUIManager::CloseSettingsPopup)
      .Op("ShowSettingsButton", &QFUIManager::ShowSettingsButton)
      .Op("HideSettingsButton", &QFUIManager::HideSettingsButton)
      .NotYetBuilt();
}

void QFUIManager::Awake() {
  // The first manager stays the one everybody reaches; a later one lives on unreferenced.
  if (!Instance) Instance = this;
}

void QFUIManager::ChangeButtonColor(Button* /*btn*/, ButtonColor /*color*/) {}

void QFUIManager::EnableButton(Button* /*btn*/) {}

void QFUIManager::DisableButton(Button* /*btn*/, bool /*showDisabledColor*/) {}

void QFUIManager::QuestionPop() {}

void QFUIManager::AnimateCorrectAnswer(Button* /*btn*/) {}

void QFUIManager::AnimateWrongAnswer(Button* /*btn*/) {}

void QFUIManager::ShowDamage() {}

void QFUIManager::DisableOnboardingHand() {}

void QFUIManager::EnableDragToMoveText() {}

void QFUIManager::DisableDragToMoveText() {}

void QFUIManager::OpenSettingsPopup() {}

void QFUIManager::CloseSettingsPopup() {}

void QFUIManager::ShowSettingsButton() {}

void QFUIManager::HideSettingsButton() {}

}  // namespace qd
