#include "ui/QFUIManager.h"

#include <stdexcept>
#include <string>

#include "combat/QFCombatTimer.h"
#include "flow/QFGameController.h"
#include "hero/KRJoystick.h"
#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ColorBlock.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "ui/QFUnitInfo.h"

namespace qd {

Ref<QFUIManager> QFUIManager::Instance;

namespace {

constexpr float settingsOutroSeconds = 1;
constexpr float markSize = 44;   // [canvas units] the mark's square, at the button's right end
constexpr float markInset = 96;  // [canvas units] the label narrows by this while a mark shows
constexpr const char* rightMark = "\u2713";
constexpr const char* wrongMark = "\u2717";  // [s of scaled time] the popup stays up while "Outro" plays

void PlayState(Animator* animator, const char* state) {
  if (animator != nullptr) animator->Play(state);
}

void PlayOnButton(Button* btn, const char* state) {
  if (btn != nullptr) PlayState(btn->GetComponent<Animator>(), state);
}

void SetObjectActive(Object* object, bool value) {
  if (object != nullptr) object->SetActive(value);
}

}  // namespace

void QFUIManager::Register() {
  // ChangeButtonColor is called from code only: an operation reached by name takes at most one bool, int, float, text
  // or reference. DisableButton is called from code only: an operation reached by name takes at most one bool, int,
  // float, text or reference.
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
      .Op("HideSettingsButton", &QFUIManager::HideSettingsButton);
}

void QFUIManager::Awake() {
  // The first manager stays the one everybody reaches; a later one lives on unreferenced.
  if (!Instance) Instance = this;
}

void QFUIManager::ChangeButtonColor(Button* btn, ButtonColor color) {
  // The enumeration's order differs from the sprite fields'; the mapping is by name.
  Sprite* face = nullptr;
  switch (color) {
    case ButtonColor::Blue:
      face = blueButtonSprite.Get();
      break;
    case ButtonColor::Red:
      face = redButtonSprite.Get();
      break;
    case ButtonColor::Green:
      face = greenButtonSprite.Get();
      break;
    case ButtonColor::Yellow:
      face = yellowButtonSprite.Get();
      break;
    default:
      throw std::out_of_range(
          "Specified argument was out of the range of valid values. (Parameter 'color') Actual value was " +
          std::to_string(static_cast<int32_t>(color)) + ".");
  }
  if (btn == nullptr) return;
  if (Image* image = btn->GetComponent<Image>()) image->sprite = face;
}

void QFUIManager::MarkAnswer(Button* btn, AnswerMark mark) {
  if (btn == nullptr) return;
  Object& button = btn->GetObject();
  Object* markObject = button.FindChild("Mark");
  if (markObject == nullptr) {
    if (mark == AnswerMark::None) return;
    markObject = GetWorld().CreateObject("Mark", nullptr, &button.GetTransform());
    auto* rect = markObject->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 0.5f};
    rect->pivot = {1, 0.5f};
    rect->anchoredPosition = {-12, 0};
    rect->sizeDelta = {markSize, markSize};
    auto* text = markObject->AddComponent<Text>();
    text->fontSize = 36;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    markObject->SetActive(false);
  }
  const bool shown = mark != AnswerMark::None;
  if (markObject->IsActiveSelf() != shown) {
    // The label (the button's first text) keeps clear of the mark, on both sides so that a
    // centred label stays centred.
    for (Text* label : button.GetComponentsInChildren<Text>(true)) {
      if (&label->GetObject() == markObject) continue;
      if (auto* rect = label->GetObject().GetComponent<RectTransform>())
        rect->sizeDelta.x += shown ? -markInset : markInset;
      break;
    }
  }
  markObject->SetActive(shown);
  if (Text* text = markObject->GetComponent<Text>(); text != nullptr && shown) {
    text->text = mark == AnswerMark::Right ? rightMark : wrongMark;
    text->color = Color::White();
  }
}

void QFUIManager::EnableButton(Button* btn) {
  if (btn == nullptr) return;
  btn->interactable = true;
  btn->colors = ColorBlock::Default();
}

void QFUIManager::DisableButton(Button* btn, bool showDisabledColor) {
  if (btn == nullptr) return;
  btn->interactable = false;
  if (showDisabledColor) {
    btn->colors = ColorBlock::Default();
  } else {
    // Only the disabled tint changes, so the button keeps its face at full colour.
    ColorBlock colors = btn->colors;
    colors.disabledColor = Color::White();
    btn->colors = colors;
  }
}

void QFUIManager::QuestionPop() { PlayState(questionAnimator.Get(), "QuestionsAreaPop"); }

void QFUIManager::AnimateCorrectAnswer(Button* btn) { PlayOnButton(btn, "ButtonAnswerCorrect"); }

void QFUIManager::AnimateWrongAnswer(Button* btn) { PlayOnButton(btn, "ButtonAnswerWrong"); }

void QFUIManager::ShowDamage() { PlayState(damageIndicatorAnimator.Get(), "DamageIndicatorShow"); }

void QFUIManager::DisableOnboardingHand() { SetObjectActive(onboardingHand.Get(), false); }

void QFUIManager::EnableDragToMoveText() { SetObjectActive(dragToMoveText.Get(), true); }

void QFUIManager::DisableDragToMoveText() { SetObjectActive(dragToMoveText.Get(), false); }

void QFUIManager::OpenSettingsPopup() {
  // Holds the hero still without touching the time scale: the game keeps running behind the popup.
  if (KRJoystick* joystick = GetWorld().FindObjectOfType<KRJoystick>()) {
    NavMeshAgent* agent = joystick->playerAgent.Get();
    if (agent != nullptr) {
      if (KRPlayer* hero = joystick->player.Get()) agent->SetDestination(hero->GetTransform().GetPosition());
      agent->SetEnabled(false);
    }
    if (Canvas* canvas = joystick->joystickcanvas.Get()) canvas->SetEnabled(false);
    joystick->SetEnabled(false);
  }
  if (KRPlayer* hero = GetWorld().FindObjectOfType<KRPlayer>()) hero->SetEnabled(false);
  SetObjectActive(settingsPopup.Get(), true);
  SetObjectActive(settingsPopupBG.Get(), true);
}

void QFUIManager::CloseSettingsPopup() {
  // No destination is restored: the joystick steers again from the next touch.
  if (KRJoystick* joystick = GetWorld().FindObjectOfType<KRJoystick>()) {
    if (NavMeshAgent* agent = joystick->playerAgent.Get()) agent->SetEnabled(true);
    // The graphic shows again at the next press, where the finger is.
    joystick->SetEnabled(true);
  }
  if (KRPlayer* hero = GetWorld().FindObjectOfType<KRPlayer>()) hero->SetEnabled(true);
  StartSequence(CloseSettingsSequence(), "CloseSettingsPopup");
}

Sequence QFUIManager::CloseSettingsSequence() {
  PlayState(settingsPopupAnimator.Get(), "Outro");
  co_await WaitSeconds(settingsOutroSeconds);
  SetObjectActive(settingsPopup.Get(), false);
  SetObjectActive(settingsPopupBG.Get(), false);
}

void QFUIManager::ShowSettingsButton() { SetObjectActive(settingsButton.Get(), true); }

void QFUIManager::HideSettingsButton() { SetObjectActive(settingsButton.Get(), false); }

}  // namespace qd
