/*
 * Runs the tutorial as one long sequence over three messages: welcome, answer and timer. Each
 * message is switched on, typed out and then held until the player moves on; the first and last
 * wait for the pointer, the middle one for chooseAnswer, which is set from outside. Game time
 * stands still from the first message until the last is dismissed. At the end the blurs fade, the
 * finished preference is stored and the overlay is hidden.
 */
#include "ui/OnBoardingManager.h"

#include "analytics/EventManager.h"
#include "flow/PrefKeys.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/services/Services.h"
#include "ui/BlurFade.h"
#include "ui/TextTypingEffect.h"
#include "ui/UIFollow.h"

namespace qd {

Ref<OnBoardingManager> OnBoardingManager::Instance;

void OnBoardingManager::Register() {
  TypeBuilder<OnBoardingManager>("OnBoardingManager")
      .Field("isOnBoardingActive", &OnBoardingManager::isOnBoardingActive)
      .Field("fasterSkipping", &OnBoardingManager::fasterSkipping)
      .Field("part1", &OnBoardingManager::part1)
      .Field("p1Message", &OnBoardingManager::p1Message)
      .Field("p1FocusFrame", &OnBoardingManager::p1FocusFrame)
      .Field("p1WelcomeText", &OnBoardingManager::p1WelcomeText)
      .Field("p1AnswerText", &OnBoardingManager::p1AnswerText)
      .Field("p1TimerText", &OnBoardingManager::p1TimerText)
      .Field("blurSlides", &OnBoardingManager::blurSlides)
      .Field("p1MessageAnimator", &OnBoardingManager::p1MessageAnimator)
      .Field("p1Position1", &OnBoardingManager::p1Position1)
      .Field("p1FocusTransform1", &OnBoardingManager::p1FocusTransform1)
      .Field("p1FocusTransform2", &OnBoardingManager::p1FocusTransform2)
      .Field("p1FocusTransform3", &OnBoardingManager::p1FocusTransform3)
      .Field("questionText", &OnBoardingManager::questionText)
      .Field("answers", &OnBoardingManager::answers)
      .Field("answersAnimators", &OnBoardingManager::answersAnimators)
      .Field("correctAnswerIndex", &OnBoardingManager::correctAnswerIndex)
      .Field("chooseAnswer", &OnBoardingManager::chooseAnswer)
      .Op("ActivatePart1", &OnBoardingManager::ActivatePart1)
      .Op("Part1", &OnBoardingManager::StartPart1);
}

// The early return leaves Instance pointing at the first manager while this object is destroyed.
void OnBoardingManager::Awake() {
  if (Instance && Instance.Get() != this) {
    GetWorld().Destroy(&GetObject());
    return;
  }
  Instance = this;
}

void OnBoardingManager::ActivatePart1() { StartPart1(); }

void OnBoardingManager::StartPart1() { StartSequence(Part1(), "Part1"); }

void OnBoardingManager::SetMessageActive(const Ref<TextTypingEffect>& message, bool active) {
  if (TextTypingEffect* text = message.Get()) text->GetObject().SetActive(active);
}

// Takes a reference although it is a sequence, so the Ref passed in must still exist when the
// sequence starts; Part1 passes members. A missing text ends it at once, and the tutorial goes on
// to its wait.
Sequence OnBoardingManager::Type(const Ref<TextTypingEffect>& message) {
  TextTypingEffect* text = message.Get();
  if (text == nullptr) co_return;
  co_await StartSequence(text->UpdateText(), "UpdateText");
}

Sequence OnBoardingManager::WaitForPlayer() {
  const Input& input = GetWorld().input;
  // A pointer still held from skipping the typing counts here, so one long press can pass both.
  if (fasterSkipping) {
    co_await WaitUntil([&input] { return input.GetPointer(); });
  } else {
    // The frame that ended the typing may hold the press that skipped it; a new one is needed.
    co_await EndOfFrame();
    co_await WaitUntil([&input] { return input.GetPointerDown(); });
  }
}

// With four animators only 0 to 3 play; any other index, or an animator that is gone, is ignored.
void OnBoardingManager::PlayOnRightAnswer(const std::string& state) {
  if (correctAnswerIndex < 0 || static_cast<size_t>(correctAnswerIndex) >= answersAnimators.size()) return;
  if (Animator* animator = answersAnimators[static_cast<size_t>(correctAnswerIndex)].Get()) animator->Play(state);
}

Sequence OnBoardingManager::Part1() {
  isOnBoardingActive = true;
  // Reset only here, so an answer picked while a message is still typing is remembered and the
  // wait further down ends at once.
  chooseAnswer = false;
  // Only blurs showing now fade out at the end; an inactive one never faded in.
  blurs.clear();
  if (Object* holder = blurSlides.Get())
    for (BlurFade* blur : holder->GetComponentsInChildren<BlurFade>()) blurs.emplace_back(blur);
  if (Object* overlay = part1.Get()) overlay->SetActive(true);
  co_await WaitSeconds(0.5);

  SetMessageActive(p1WelcomeText, true);
  // Holds the countdown and the combat's answer waits while the player reads; typing and the
  // focus frame run on real time.
  GetTime().timeScale = 0;
  co_await Type(p1WelcomeText);
  co_await WaitForPlayer();

  SetMessageActive(p1WelcomeText, false);
  if (Object* message = p1Message.Get())
    if (UIFollow* follow = message->GetComponent<UIFollow>()) follow->targetTransform = p1Position1;
  if (UIFollow* focus = p1FocusFrame.Get()) focus->targetTransform = p1FocusTransform1;
  SetMessageActive(p1AnswerText, true);
  // The index is read again when the highlight is taken off, so it must not change between the two
  // calls, or another button goes idle and this one stays highlighted.
  PlayOnRightAnswer("ButtonAnswerHighlight");
  co_await Type(p1AnswerText);
  co_await EndOfFrame();
  co_await WaitUntil([this] { return chooseAnswer; });

  SetMessageActive(p1AnswerText, false);
  PlayOnRightAnswer("ButtonAnswerIdle");
  if (UIFollow* focus = p1FocusFrame.Get()) focus->targetTransform = p1FocusTransform2;
  SetMessageActive(p1TimerText, true);
  co_await Type(p1TimerText);
  co_await WaitForPlayer();

  SetMessageActive(p1TimerText, false);
  if (UIFollow* focus = p1FocusFrame.Get()) focus->targetTransform = p1FocusTransform3;
  if (Animator* animator = p1MessageAnimator.Get()) animator->SetTrigger("FadeOut");
  // Must come before the fade-outs, which run on scaled time and would stand still at 0.
  GetTime().timeScale = 1;
  co_await WaitSeconds(0.5);

  // Started without being awaited, so all blurs fade together while this sequence goes on.
  for (const Ref<BlurFade>& blur : blurs)
    if (BlurFade* live = blur.Get()) StartSequence(live->FadeOut(), "FadeOut");
  isOnBoardingActive = false;
  // Stored before the combat's resumed answer prepares its next question, so that one comes
  // from the question bank.
  if (Services* services = Services::Find(GetWorld()))
    if (services->prefs != nullptr) services->prefs->SetInt(PrefKeys::FinishedOnboarding, 1);
  co_await WaitSeconds(1);

  // Refs are looked up afresh after each wait, because the objects may be destroyed meanwhile.
  if (Object* overlay = part1.Get()) overlay->SetActive(false);
  if (EventManager* analytics = EventManager::Live()) analytics->LogOnboardingFinishedEvent();
}

}  // namespace qd
