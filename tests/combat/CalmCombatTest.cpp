/*
 * Plays short fights with a stored preference changed, or with an explanation card attached, and
 * checks what that does to the countdown, the pace of the turns and the camera. Preferences are
 * stored before Launch and the card is attached after it. Each test then makes contact, steps to
 * the frame on which the question is asked, and answers or waits.
 */
#include <gtest/gtest.h>

#include "combat/QFTriviaCombatTestWorld.h"
#include "platform/services/MotionPreference.h"
#include "ui/QFExplanationCard.h"

namespace qd::combat_test {
namespace {

// An explanation card on the question screen, as the persistent scene has one.
QFExplanationCard* AddCard(CombatWorld& w) {
  Object* object = w.world.CreateObject("ExplanationCard");
  auto* card = object->AddComponent<QFExplanationCard>();
  card->card = object;
  w.combat->explanationCard = card;
  return card;
}

TEST(CalmCombat, AnswerTimeNormalRelaxedOrOff) {
  struct Case {
    int32_t stored;
    const char* shown;  // the countdown's text when asked
    int framesToTimeOut;
  };
  // The stored 7 is outside the choices used here and has to act like 0: ten seconds, timeUpFrames
  // frames.
  const Case cases[] = {{0, "10 sec", timeUpFrames}, {1, "20 sec", 2 * timeUpFrames}, {7, "10 sec", timeUpFrames}};
  for (const Case& c : cases) {
    CombatWorld w;
    w.prefs.SetInt(PrefKeys::AnswerTime, c.stored);
    w.Launch();
    w.Contact("Spider");
    w.Step(askFrame);
    EXPECT_EQ(w.countdown->timeText->text, c.shown);
    // One frame short of the limit nothing is reported; the single Step after it brings the event,
    // which pins the exact frame.
    w.Step(c.framesToTimeOut - 1);
    EXPECT_TRUE(w.EventsNamed("Trivia").empty()) << c.stored;
    w.Step();
    EXPECT_EQ(w.EventsNamed("Trivia").size(), 1u) << c.stored;
  }

  // Off: no countdown on screen, no time-out; the fight waits for the answer.
  CombatWorld w;
  w.prefs.SetInt(PrefKeys::AnswerTime, 2);
  w.Launch();
  w.Contact("Spider");
  w.Step(askFrame);
  EXPECT_FALSE(w.countdown->GetObject().IsActiveSelf());
  EXPECT_FALSE(w.combat->IsInvoking("TimeUp"));
  // Longer than both limits tested above, so a time-out left running would show here.
  w.Step(5 * timeUpFrames);
  EXPECT_TRUE(w.EventsNamed("Trivia").empty());
  EXPECT_FALSE(w.timeWarning->IsActiveSelf());
  w.Click(true);
  w.Step(hitFrame);
  ASSERT_EQ(w.strikes.size(), 1u);
  EXPECT_FALSE(w.strikes[0].heroStruck);
}

TEST(CalmCombat, AWrongAnswerShowsTheExplanationAndTheTurnWaitsForTheTap) {
  CombatWorld w;
  for (KRQuestion& question : w.questions) question.explanation = "Because " + question.questionText;
  w.Launch();
  QFExplanationCard* card = AddCard(w);
  w.Contact("Spider");
  w.Step(askFrame);
  const std::string asked = w.questionLabel->text;
  w.Click(false);
  w.Step(hitFrame);
  ASSERT_TRUE(card->IsOpen());
  EXPECT_EQ(card->GetObject().IsActiveSelf(), true);
  w.Step(10 * nextFrame);
  EXPECT_EQ(w.questionLabel->text, asked) << "the next question waits for the tap";
  EXPECT_FALSE(w.combat->IsInvoking("TimeUp"));
  card->Dismiss();
  EXPECT_FALSE(card->GetObject().IsActiveSelf());
  // The card held the turn at the hit, so after the tap the rest of it has to pass, plus one
  // frame.
  w.Step(nextFrame - hitFrame + 1);
  EXPECT_NE(w.questionLabel->text, asked);
  EXPECT_TRUE(w.combat->IsInvoking("TimeUp"));

  // A right answer shows none.
  w.Click(true);
  w.Step(nextFrame);
  EXPECT_FALSE(card->IsOpen());
}

TEST(CalmCombat, ReducedMotionLeavesOutTheTilt) {
  for (const bool reduced : {false, true}) {
    CombatWorld w;
    w.prefs.SetInt(MotionPreference::key, reduced ? 1 : 0);
    w.Launch();
    w.Contact("Spider");
    w.Step(askFrame);
    // The wrong answer gets the hero struck, which is what would tilt the camera.
    w.Click(false);
    w.Step(hitFrame);
    const KRCameraFollow* camera = w.combat->thisCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The tilt eases back after the strike; it was given if any is left.
    EXPECT_EQ(camera->cameraTilt.y == 0.0f, reduced) << camera->cameraTilt.y;
  }
}

}  // namespace
}  // namespace qd::combat_test
