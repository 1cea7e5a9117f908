/*
 * Drives the tutorial through a simulated first combat and checks the order of its messages, the
 * freezing of game time, the input that moves it on and what is stored at the end. The fixture
 * builds the overlay by hand beside the combat and hands its objects to the manager; the tests
 * then step frames and queue pointer events. The usual order is StartFirstCombat, TypedOut, then a
 * tap or an answer. Typing has to be over before a tap, because a press during typing shows the
 * rest of the text instead of moving on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/QFTriviaCombatTestWorld.h"
#include "platform/widgets/Material.h"
#include "ui/BlurFade.h"
#include "ui/OnBoardingManager.h"
#include "ui/TextTypingEffect.h"
#include "ui/UIFollow.h"

namespace qd::test {
namespace {

using combat_test::askFrame;
using combat_test::CombatWorld;

// The first combat of a fresh store, with the tutorial's overlay built beside the combat: two
// blurs (one hidden), a message box, a focus frame with its targets and three messages.
class OnBoardingManagerTest : public ::testing::Test {
 protected:
  // The onboarding flag is cleared before Launch, so that the launch already runs with the
  // tutorial still to do, and w.tutorial is dereferenced only after it.
  OnBoardingManagerTest() {
    w.onboardingFinished = false;
    w.Launch();
    World& world = w.world;
    OnBoardingManager& t = *w.tutorial;

    // Both blurs are built alike and one is then switched off, so the tutorial meets one active
    // and one inactive child. The first test compares the two to see that only the active one
    // fades out.
    Object* slides = world.CreateObject("BlurSlides");
    shownBlur = MakeBlur(*slides, "Shown");
    hiddenBlur = MakeBlur(*slides, "Hidden");
    hiddenBlur->GetObject().SetActive(false);
    t.blurSlides = slides;

    // The overlay is switched off before anything is put under it, so its messages stay out of
    // sight until the tutorial turns part1 on.
    Object* overlay = world.CreateObject("Part1");
    overlay->SetActive(false);
    t.part1 = overlay;
    Object* message = world.CreateObject("Message", nullptr, &overlay->GetTransform());
    messageFollow = message->AddComponent<UIFollow>();
    messageAnimator = message->AddComponent<Animator>();
    t.p1Message = message;
    t.p1MessageAnimator = messageAnimator;
    welcome = MakeMessage(*message, "Welcome", "Hi!");
    answer = MakeMessage(*message, "Answer", "Pick the right one.");
    timer = MakeMessage(*message, "Timer", "Mind the clock.");
    t.p1WelcomeText = welcome;
    t.p1AnswerText = answer;
    t.p1TimerText = timer;
    focus = world.CreateObject("Focus", nullptr, &overlay->GetTransform())->AddComponent<UIFollow>();
    t.p1FocusFrame = focus;
    t.p1Position1 = world.CreateObject("Position1");
    t.p1FocusTransform1 = world.CreateObject("Focus1");
    t.p1FocusTransform2 = world.CreateObject("Focus2");
    t.p1FocusTransform3 = world.CreateObject("Focus3");
    // The animators are added in the order of the answer buttons, so the index of the right answer
    // picks its own button's animator. at() throws on an index past the end instead of reading
    // beyond the list.
    for (const Ref<Button>& b : w.combat->answerButtons) t.answersAnimators.emplace_back(b->GetComponent<Animator>());
    rightAnimator = t.answersAnimators.at(static_cast<size_t>(w.tutorialCorrectIndex)).Get();
  }

  BlurFade* MakeBlur(Object& parent, const std::string& name) {
    Object* object = w.world.CreateObject(name, nullptr, &parent.GetTransform());
    object->AddComponent<Image>();
    return object->AddComponent<BlurFade>();
  }
  // The full text is in the label and the object is off before the typing component is added. Its
  // start-up therefore waits until the tutorial shows the message, and that start-up clears the
  // label, which TypedOut looks for.
  TextTypingEffect* MakeMessage(Object& parent, const std::string& name, const std::string& text) {
    Object* object = w.world.CreateObject(name, nullptr, &parent.GetTransform());
    object->AddComponent<Text>()->text = text;
    object->SetActive(false);
    return object->AddComponent<TextTypingEffect>();
  }

  // From the contact to the frame the tutorial starts beside the first question.
  void StartFirstCombat() {
    w.Contact("Spider");
    w.Step(askFrame);
  }
  // Leaves the finger down after its one frame. A test that needs a held finger calls this without
  // Release.
  void Press() {
    w.world.input.QueuePointer(PointerAction::Down, {0, 0});
    w.Step();
  }
  void Release() {
    w.world.input.QueuePointer(PointerAction::Up, {0, 0});
    w.Step();
  }
  // Takes two frames, one for the press and one for the release, so checks after it see the state
  // a frame after the press was handled.
  void Tap() {
    Press();
    Release();
  }
  // Steps until `done` holds, at most `frames` frames; false when it never did.
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    // The condition is asked before each step, so one that already holds costs no frame. The call
    // after the loop takes in the effect of the last step.
    for (int i = 0; i < frames && !done(); ++i) w.Step();
    return done();
  }
  // Reads the message's own flag only and says nothing about the overlay above it, which is why
  // part1 is checked separately.
  static bool Shows(const TextTypingEffect* message) { return message->GetObject().IsActiveSelf(); }
  static const std::string& Label(const TextTypingEffect* message) { return message->GetComponent<Text>()->text; }
  // Steps through a message's typing: shown, cleared by its start-up, typed out, and the pause
  // after its last character.
  bool TypedOut(const TextTypingEffect* message, const std::string& whole) {
    // The empty label has to be seen first. Before start-up the label still holds its full text,
    // so a plain comparison with `whole` could succeed before any typing had begun.
    if (!StepUntil([&] { return Shows(message) && Label(message).empty(); })) return false;
    if (!StepUntil([&] { return Label(message) == whole; })) return false;
    w.Step(4);
    return true;
  }
  float TimeScale() { return w.world.time.timeScale; }
  // A key that was never written reads as 0, the same as not finished.
  int32_t Finished() const { return w.prefs.GetInt(PrefKeys::FinishedOnboarding, 0); }
  static float BlurSize(BlurFade* blur) { return blur->GetComponent<Image>()->GetMaterialInstance().GetFloat("_Size"); }
  // Through the welcome and answer steps with a right or wrong pick, up to the timer message typed.
  void ThroughTheAnswer(bool right) {
    StartFirstCombat();
    // An ASSERT returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(TypedOut(welcome, "Hi!"));
    Tap();
    ASSERT_TRUE(TypedOut(answer, "Pick the right one."));
    w.Click(right);
    ASSERT_TRUE(TypedOut(timer, "Mind the clock."));
  }

  // The pointers below are borrowed from objects living in this world and own nothing, so they
  // must not be used once their object is destroyed.
  CombatWorld w;
  BlurFade* shownBlur = nullptr;
  BlurFade* hiddenBlur = nullptr;
  UIFollow* messageFollow = nullptr;
  Animator* messageAnimator = nullptr;
  UIFollow* focus = nullptr;
  TextTypingEffect* welcome = nullptr;
  TextTypingEffect* answer = nullptr;
  TextTypingEffect* timer = nullptr;
  Animator* rightAnimator = nullptr;
};

// Walks through the whole tutorial once: overlay, welcome, answer, timer, fade-out and completion
// event. Each stage starts from the state the previous one left, so the blocks cannot be
// reordered.
TEST_F(OnBoardingManagerTest, StepsRunInOrderWithGameTimeFrozenWhileMessagesShow) {
  StartFirstCombat();
  EXPECT_TRUE(w.tutorial->isOnBoardingActive);
  EXPECT_TRUE(w.tutorial->part1->IsActiveSelf());
  EXPECT_FALSE(Shows(welcome)) << "the overlay shows for half a second first";
  EXPECT_EQ(TimeScale(), 1);

  // Thirty frames of 1/60 s make up the half second in which the overlay shows alone; the welcome
  // message and the freeze arrive together at its end.
  w.Step(30);
  EXPECT_TRUE(Shows(welcome));
  EXPECT_EQ(TimeScale(), 0);
  ASSERT_TRUE(TypedOut(welcome, "Hi!")) << "typing runs on real time";
  w.Step(120);
  EXPECT_TRUE(Shows(welcome)) << "waits for a tap";
  EXPECT_EQ(CombatWorld::Count(*rightAnimator, "Play:ButtonAnswerHighlight"), 0u);

  Tap();
  EXPECT_FALSE(Shows(welcome));
  EXPECT_TRUE(Shows(answer));
  EXPECT_EQ(messageFollow->targetTransform, w.tutorial->p1Position1);
  EXPECT_EQ(focus->targetTransform, w.tutorial->p1FocusTransform1);
  EXPECT_EQ(CombatWorld::Last(*rightAnimator, "Play:"), "Play:ButtonAnswerHighlight");
  ASSERT_TRUE(TypedOut(answer, "Pick the right one."));
  Tap();
  w.Step(60);
  EXPECT_TRUE(Shows(answer)) << "only an answer moves on from here";

  // Read before the click, so the later comparison would also reveal a strike that landed at once.
  const int32_t spiderHealth = w.Enemy("Spider")->health;
  w.Click(true);
  w.Step();
  EXPECT_FALSE(Shows(answer));
  EXPECT_TRUE(Shows(timer));
  EXPECT_EQ(CombatWorld::Last(*rightAnimator, "Play:"), "Play:ButtonAnswerIdle");
  EXPECT_EQ(focus->targetTransform, w.tutorial->p1FocusTransform2);
  ASSERT_TRUE(TypedOut(timer, "Mind the clock."));
  w.Step(60);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(w.Enemy("Spider")->health, spiderHealth) << "the strike waits for time to run";

  Tap();
  EXPECT_FALSE(Shows(timer));
  EXPECT_EQ(focus->targetTransform, w.tutorial->p1FocusTransform3);
  EXPECT_EQ(CombatWorld::Count(*messageAnimator, "SetTrigger:FadeOut"), 1u);
  // Time runs again right after the last tap, yet the tutorial still counts as active and
  // unfinished; the closing part takes more frames.
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Finished(), 0);
  EXPECT_TRUE(w.tutorial->isOnBoardingActive);

  // Both sizes are taken before the fade-out starts. The shown blur must then fall below its
  // value, while the hidden one must keep exactly the same number.
  const float shownBefore = BlurSize(shownBlur);
  const float hiddenBefore = BlurSize(hiddenBlur);
  w.Step(30);
  EXPECT_FALSE(w.tutorial->isOnBoardingActive);
  EXPECT_EQ(Finished(), 1) << "stored as the blurs fade out";
  w.Step(10);
  EXPECT_LT(BlurSize(shownBlur), shownBefore);
  EXPECT_EQ(BlurSize(hiddenBlur), hiddenBefore) << "a blur hidden at the start gets no fade-out";
  EXPECT_TRUE(w.tutorial->part1->IsActiveSelf());
  EXPECT_TRUE(w.EventsNamed("Tutorial Complete").empty());

  w.Step(60);
  EXPECT_FALSE(w.tutorial->part1->IsActiveSelf());
  EXPECT_EQ(w.EventsNamed("Tutorial Complete").size(), 1u);
  // Ten more seconds of frames give a repeated event time to appear.
  w.Step(600);
  EXPECT_EQ(w.EventsNamed("Tutorial Complete").size(), 1u) << "sent once";
}

// One fresh world per mode: false needs a new press, true takes a finger still held.
class OnBoardingSkippingTest : public OnBoardingManagerTest, public ::testing::WithParamInterface<bool> {};

// Both modes hold one press from the typing onwards. After 30 more frames the held finger has
// moved on to the answer message with faster skipping, and is still on the welcome message without
// it.
TEST_P(OnBoardingSkippingTest, HeldFingerAdvancesOnlyWithFasterSkipping) {
  const bool faster = GetParam();
  w.tutorial->fasterSkipping = faster;
  StartFirstCombat();
  w.Step(30);
  ASSERT_TRUE(Shows(welcome));
  Press();  // and keep holding: the typing shows the rest at once
  ASSERT_TRUE(StepUntil([&] { return Label(welcome) == "Hi!"; }, 40));
  w.Step(30);
  EXPECT_EQ(Shows(answer), faster);
  EXPECT_EQ(Shows(welcome), !faster);
  if (!faster) {
    // Lifting the finger must not count as a tap; only the next press may move on, and it does so
    // within its own frame.
    Release();
    w.Step(30);
    EXPECT_TRUE(Shows(welcome));
    Press();
    EXPECT_TRUE(Shows(answer)) << "a new press goes on";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, OnBoardingSkippingTest, ::testing::Bool());

TEST_F(OnBoardingManagerTest, WrongTutorialAnswerHurtsOnceTimeRunsThenTheBankAsks) {
  ThroughTheAnswer(false);
  // Read after the wrong pick but while time is frozen, so the 120 frames that follow show that
  // the damage is held back.
  const int32_t heroHealth = w.hero->health;
  w.Step(120);
  EXPECT_EQ(w.hero->health, heroHealth) << "frozen";
  Tap();
  EXPECT_EQ(TimeScale(), 1);
  w.Step(combat_test::hitFrame);
  EXPECT_EQ(w.hero->health, heroHealth - w.Enemy("Spider")->damage);
  // Both constants count from the same start, so stepping the difference brings the total to
  // nextFrame frames since the tap.
  w.Step(combat_test::nextFrame - combat_test::hitFrame);
  EXPECT_EQ(w.hero->health, heroHealth - w.Enemy("Spider")->damage) << "hit once";
  EXPECT_EQ(Finished(), 1);
  EXPECT_NE(w.questionLabel->text, w.tutorial->questionText);
  // rfind with position 0 can match only at the very start, so a result of 0 means the question
  // text begins with "Q".
  EXPECT_EQ(w.questionLabel->text.rfind("Q", 0), 0u) << w.questionLabel->text;
  EXPECT_NE(Label(timer), "") << "the timer message was typed before the hit";
}

TEST_F(OnBoardingManagerTest, FinishedTutorialNeverStartsAgainAndInvalidRightIndexIsSkipped) {
  // rightAnimator was fetched in the constructor, so the button left out of the shortened list can
  // still be checked for a highlight it must not get.
  w.tutorial->answersAnimators.resize(2);  // the right answer's index 2 is past the end
  ThroughTheAnswer(true);
  EXPECT_EQ(CombatWorld::Count(*rightAnimator, "Play:ButtonAnswerHighlight"), 0u);
  Tap();
  w.Step(120);
  ASSERT_EQ(Finished(), 1);
  EXPECT_FALSE(w.tutorial->isOnBoardingActive);

  // The spider is beaten; the next monster's combat asks from the bank with time running.
  w.Step(120);
  w.Contact("Bat");
  // The 30 extra frames cover the half second that a tutorial would wait before freezing time, so
  // a second start would show in the checks below.
  w.Step(askFrame + 30);
  EXPECT_FALSE(w.tutorial->isOnBoardingActive);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_NE(w.questionLabel->text, w.tutorial->questionText);
  EXPECT_EQ(w.EventsNamed("Tutorial Complete").size(), 1u);
}

TEST_F(OnBoardingManagerTest, SecondManagerDestroysItsOwnObject) {
  Object* second = w.world.CreateObject("SecondTutorial");
  second->AddComponent<OnBoardingManager>();
  // The Ref turns false once its object is destroyed, which the raw pointer cannot tell.
  Ref<Object> secondRef = second;
  w.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(OnBoardingManager::Instance, w.tutorial);
}

}  // namespace
}  // namespace qd::test
