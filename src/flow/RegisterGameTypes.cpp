// Registers every game component class with the engine's type registry.
#include "flow/RegisterGameTypes.h"

#include "analytics/AttributionManager.h"
#include "analytics/EventManager.h"
#include "audio/QFPlaySound.h"
#include "combat/CombatResultUIManager.h"
#include "combat/JSONReader.h"
#include "combat/QFAnswer.h"
#include "combat/QFCombatTimer.h"
#include "combat/QFTriviaCombat.h"
#include "console/Logwell.h"
#include "console/LogwellResources.h"
#include "console/LogwellTestScript.h"
#include "flow/QFGameController.h"
#include "flow/QFLevelIcon.h"
#include "flow/QFLevelLoader.h"
#include "flow/QFLevelProgression.h"
#include "hero/EnableCameraDepthInForward.h"
#include "hero/FocusedCameraTransition.h"
#include "hero/KRCameraFollow.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/EngineTypes.h"
#include "ui/BlurFade.h"
#include "ui/OnBoardingManager.h"
#include "ui/QFLevelSummaryView.h"
#include "ui/QFSettings.h"
#include "ui/QFSwitchToggle.h"
#include "ui/QFUIManager.h"
#include "ui/QFUnitInfo.h"
#include "ui/QFExplanationCard.h"
#include "ui/RateGame.h"
#include "ui/TextTypingEffect.h"
#include "ui/UIFollow.h"
#include "world/Floater.h"
#include "world/QFAnimatorRetarget.h"
#include "world/QFBreakable.h"
#include "world/QFCheckpoint.h"
#include "world/QFCoin.h"
#include "world/QFEnemy.h"
#include "world/QFGate.h"
#include "world/QFHeart.h"
#include "world/QFRandomObject.h"
#include "world/QFTrap.h"

namespace qd {

// A call such as QFLevelIcon::Register enters the class under a fixed text name, with its fields
// and operations listed by hand, so a new or renamed field has to be carried over there as well.
void RegisterGameTypes() {
  // Engine classes the game's fields refer to; registering them again changes nothing.
  RegisterEngineTypes();

  // Game flow and levels
  QFGameController::Register();
  // Refers to QFLevelIcon, which is registered on the next line, so a field's class need not be
  // registered before the field is listed.
  QFLevelProgression::Register();
  QFLevelIcon::Register();
  // Offers RestartLevel by name and has no fields to fill.
  QFLevelLoader::Register();
  // Hero
  KRPlayer::Register();
  // Its player field refers to KRPlayer, and KRPlayer in turn holds a joystick reference, so no
  // order of the two could put both referred classes first.
  KRJoystick::Register();
  KRCameraFollow::Register();
  // Both camera switches go in as operations without an argument; the easing rate and duration are
  // constants and are not listed.
  FocusedCameraTransition::Register();
  // Enters the bare name with neither fields nor operations, since the class does its work in
  // Start.
  EnableCameraDepthInForward::Register();
  // Trivia combat and the question bank
  QFTriviaCombat::Register();
  CombatResultUIManager::Register();
  QFCombatTimer::Register();
  JSONReader::Register();
  QFAnswer::Register();
  // Enemies and level objects
  QFEnemy::Register();
  QFCoin::Register();
  QFHeart::Register();
  QFBreakable::Register();
  QFTrap::Register();
  QFCheckpoint::Register();
  QFGate::Register();
  QFRandomObject::Register();
  Floater::Register();
  QFAnimatorRetarget::Register();
  // Interface and presentation
  QFUIManager::Register();
  QFUnitInfo::Register();
  QFLevelSummaryView::Register();
  UIFollow::Register();
  OnBoardingManager::Register();
  BlurFade::Register();
  TextTypingEffect::Register();
  QFSettings::Register();
  QFSwitchToggle::Register();
  RateGame::Register();
  QFExplanationCard::Register();
  // Sound
  QFPlaySound::Register();
  // Analytics
  EventManager::Register();
  AttributionManager::Register();
  // Log console
  LogwellResources::Register();
  Logwell::Register();
  LogwellTestScript::Register();
}

}  // namespace qd
