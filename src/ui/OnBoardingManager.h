#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class BlurFade;
class TextTypingEffect;
class UIFollow;

// The first-play tutorial that walks the player through the first question.
class OnBoardingManager : public Component {
 public:
  static Ref<OnBoardingManager> Instance;  // the live instance; a second one destroys its own object
  bool isOnBoardingActive = false;         // true while Part1 runs
  bool fasterSkipping = false;             // true accepts a held pointer to advance past a message
  Ref<Object> part1;
  Ref<Object> p1Message;
  Ref<UIFollow> p1FocusFrame;
  Ref<TextTypingEffect> p1WelcomeText;
  Ref<TextTypingEffect> p1AnswerText;
  Ref<TextTypingEffect> p1TimerText;
  Ref<Object> blurSlides;  // holds the overlay's BlurFade images
  Ref<Animator> p1MessageAnimator;
  Ref<Object> p1Position1;
  Ref<Object> p1FocusTransform1;
  Ref<Object> p1FocusTransform2;
  Ref<Object> p1FocusTransform3;
  std::string questionText;
  std::vector<std::string> answers;  // the four answer texts, in button order
  std::vector<Ref<Animator>> answersAnimators;
  int32_t correctAnswerIndex = 0;
  bool chooseAnswer = false;  // set by the combat when the player picks any answer

  static void Register();
  void Awake() override;
  void ActivatePart1();
  Sequence Part1();

 private:
  // Reached by name: starts the sequence on this component.
  void StartPart1();
  // Waits for the player's go-ahead past a typed message, the way `fasterSkipping` asks.
  Sequence WaitForPlayer();
  // Types a message as a sequence of this manager and waits for it (real time).
  Sequence Type(const Ref<TextTypingEffect>& message);
  void SetMessageActive(const Ref<TextTypingEffect>& message, bool active);
  void PlayOnRightAnswer(const std::string& state);
  std::vector<Ref<BlurFade>> blurs;  // the blurs active when the tutorial began; faded out at its end
};

}  // namespace qd
