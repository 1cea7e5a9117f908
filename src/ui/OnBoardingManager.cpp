#include "ui/OnBoardingManager.h"

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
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
      .Op("Part1", &OnBoardingManager::StartPart1)
      .NotYetBuilt();
}

void OnBoardingManager::Awake() {
  if (Instance && Instance.Get() != this) {
    GetWorld().Destroy(&GetObject());
    return;
  }
  Instance = this;
}

void OnBoardingManager::ActivatePart1() {}

Sequence OnBoardingManager::Part1() { co_return; }

void OnBoardingManager::StartPart1() { StartSequence(Part1(), "Part1"); }

}  // namespace qd
