/*
 * Plays whole fights on CombatWorld and checks them by the frame: contact, question, answer or
 * time-out, strike, next question or resolution, and exit. The frame constants count from
 * different moments. arenaFrame and askFrame run from the contact, strikeAnimFrame, hitFrame and
 * nextFrame from the answer or time-out, and steeringFrame, readyFrame and fadedFrame from the
 * resolution. A test therefore has to step to the end of one stretch before it counts the next.
 * Health, questions and the onboarding flag are set before Launch, and the results are read from
 * the scene objects, the recorded strikes and the logged events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "combat/QFTriviaCombat.h"
#include "combat/QFTriviaCombatTestWorld.h"

namespace qd::combat_test {
namespace {

using Milestone = std::pair<int, std::function<bool()>>;

// Steps frame by frame up to the last milestone; each one must hold from its frame on and not
// a frame earlier. False after reporting the first one that does not.
bool ExpectOnTheirFrames(CombatWorld& w, const std::vector<std::pair<std::string, Milestone>>& milestones) {
  // The milestones may be listed in any order, so the run goes on to the largest frame among them.
  int last = 0;
  for (const auto& [name, m] : milestones) last = std::max(last, m.first);
  for (int frame = 1; frame <= last; ++frame) {
    w.Step();
    // Each condition runs on every frame, also long before and after its own, so it has to cope
    // with objects that have been destroyed by then.
    for (const auto& [name, m] : milestones) {
      // Both sides agree when the condition is false before its frame and true from it on. With a
      // due frame of 30, a condition true on 29 is early, and one that is false again on 31 is
      // missing, so a state that lapses needs a condition that allows for it.
      if (m.second() == (frame >= m.first)) continue;
      ADD_FAILURE() << name << (frame >= m.first ? " missing" : " early") << " at frame " << frame << ", due at "
                    << m.first;
      return false;
    }
  }
  return true;
}

// Compares with a tolerance because positions and directions come out of float transforms; used
// for both.
bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }

// Four fields in screen order; a hidden button's is empty.
std::string Options(const CombatWorld& w) {
  std::string joined;
  for (size_t i = 0; i < 4; ++i) {
    // The separator is written for hidden buttons too, so a field keeps its place: with the third
    // button hidden the result reads like A|B||D.
    if (i > 0) joined += "|";
    const Button* b = i < w.combat->answerButtons.size() ? w.combat->answerButtons[i].Get() : nullptr;
    if (b != nullptr && b->GetObject().IsActiveSelf()) joined += CombatWorld::Label(*b);
  }
  return joined;
}

// After an answer (once the interface manager is built): every button unclickable; the clicked
// one keeps its face (green or red) at full colour, and so does the right one (green), marked
// with a check; a wrong pick is crossed; the others take the default disabled tint, unmarked.
void ExpectButtonsAfterAnswer(CombatWorld& w, const Button* clicked, const std::string& clickedColour) {
  for (const Ref<Button>& b : w.combat->answerButtons) {
    SCOPED_TRACE(CombatWorld::Label(*b));
    EXPECT_FALSE(b->interactable);
    const bool right = b->GetComponent<QFAnswer>()->isCorrect;
    Object* mark = b->GetObject().FindChild("Mark");
    // A button that has no Mark child yet counts as unmarked, the same as one whose mark is
    // hidden.
    const std::string shown = mark != nullptr && mark->IsActiveSelf() ? mark->GetComponent<Text>()->text : "";
    // The clicked button is tested first, so a right pick is checked here and not in the next
    // branch. After a time-out clicked is null, no button matches, and the right one alone differs
    // from blue.
    if (b.Get() == clicked) {
      EXPECT_EQ(w.SpriteOf(*b), w.ButtonSprite(clickedColour));
      EXPECT_EQ(b->colors.disabledColor, Color::White());
      EXPECT_EQ(shown, right ? "\u2713" : "\u2717");
    } else if (right) {
      EXPECT_EQ(w.SpriteOf(*b), w.ButtonSprite("green"));
      EXPECT_EQ(b->colors.disabledColor, Color::White());
      EXPECT_EQ(shown, "\u2713") << "the right answer is shown after a miss";
    } else {
      EXPECT_EQ(w.SpriteOf(*b), w.ButtonSprite("blue"));
      EXPECT_EQ(b->colors, ColorBlock::Default());
      EXPECT_EQ(shown, "");
    }
  }
}

TEST(QFTriviaCombatTest, EntryTakesOverTheMonsterAndRunsItsStepsOnTheirFrames) {
  CombatWorld w;
  w.Launch();
  QFEnemy* spider = w.Enemy("Spider");
  Animator& spiderAnimator = *w.level["Spider"].animator;
  // The hero may have played Spawn before the contact, so the arena's spawn is checked as one more
  // than this count.
  const size_t heroSpawns = CombatWorld::Count(*w.heroAnimator, "Play:Spawn");
  spider->currentRank = 4;

  // No frame is stepped between the contact and the check of the panel's rank, so the contact
  // itself has to do all of this at once.
  w.Contact("Spider");
  EXPECT_EQ(w.combat->currentEnemy.Get(), spider);
  EXPECT_FALSE(spider->IsEnabled());
  EXPECT_EQ(CombatWorld::Last(spiderAnimator, "Play:"), "Play:EnterCombat");
  EXPECT_EQ(CombatWorld::Last(*w.heroAnimator, "Play:"), "Play:EnterCombat");
  EXPECT_FALSE(w.level["Spider"].alertEffect->IsActiveSelf());
  EXPECT_EQ(CombatWorld::Count(*w.worldScreen, "SetTrigger:FadeOut"), 1u);
  EXPECT_FALSE(w.Enemy("Bat")->GetObject().IsActiveSelf());
  EXPECT_TRUE(spider->GetObject().IsActiveSelf());
  EXPECT_FALSE(w.settingsButton->IsActiveSelf());
  EXPECT_EQ(w.enemyPanelRank->text, "LVL 4") << "the monster's own rank";

  const Vector3 heroPlace = w.playerSide->GetTransform().GetPosition();
  const Vector3 spiderPlace = w.enemySide->GetTransform().GetPosition();
  // The helper has already reported a missed milestone, and the checks below would fail because of
  // it, so the test ends there. The camera is asked for mode 2 or more on the arena's frame
  // because it moves on to 3 with the question, and the condition has to stay true until then.
  if (!ExpectOnTheirFrames(
          w,
          {
              {"music", {arenaFrame, [&] { return w.MusicPlays() == 1 && w.source->clip.Get() == w.music.get(); }}},
              {"arena", {arenaFrame, [&] { return w.arena->IsActiveSelf() && w.screen->IsActiveSelf(); }}},
              {"strip hidden", {arenaFrame, [&] { return !w.strip->IsActiveSelf(); }}},
              {"question filled",
               {arenaFrame, [&] { return w.questionLabel->text == w.combat->questions[0].questionText; }}},
              {"hero in the arena",
               {arenaFrame, [&] { return Near(w.hero->GetTransform().GetPosition(), heroPlace); }}},
              {"monster in the arena",
               {arenaFrame, [&] { return Near(spider->GetTransform().GetPosition(), spiderPlace); }}},
              {"spawn",
               {arenaFrame,
                [&] {
                  return CombatWorld::Count(spiderAnimator, "Play:Spawn") == 1 &&
                         CombatWorld::Count(*w.heroAnimator, "Play:Spawn") == heroSpawns + 1;
                }}},
              {"camera on the arena", {arenaFrame, [&] { return w.cameraAnimator->GetInteger("CameraMode") >= 2; }}},
              {"asked", {askFrame, [&] { return w.combat->IsInvoking("TimeUp") && w.countdown->IsEnabled(); }}},
              {"camera on the question", {askFrame, [&] { return w.cameraAnimator->GetInteger("CameraMode") == 3; }}},
              {"attack start",
               {askFrame,
                [&] {
                  return CombatWorld::Last(spiderAnimator, "Play:") == "Play:Attack1Start" &&
                         CombatWorld::Last(*w.heroAnimator, "Play:") == "Play:Attack1Start";
                }}},
          }))
    return;
  // The side markers decide the facing; the countdown waits full and stopped until the question.
  EXPECT_TRUE(Near(w.hero->GetTransform().Forward(), w.playerSide->GetTransform().Forward()));
  EXPECT_TRUE(Near(spider->GetTransform().Forward(), w.enemySide->GetTransform().Forward()));
  EXPECT_EQ(w.countdown->timeText->text, "10 sec");
  // The places the two stood at on contact, kept for the way back: in a won fight the spider dies
  // at (3, 0, 0) and the hero returns to zero.
  EXPECT_EQ(w.combat->playerOrigin, Vector3::Zero());
  EXPECT_EQ(w.combat->opponentOrigin, (Vector3{3, 0, 0}));
}

TEST(QFTriviaCombatTest, WonCombatStrikesOnItsFramesThenResolvesAndExits) {
  CombatWorld w;
  w.Launch();
  QFEnemy* spider = w.Enemy("Spider");
  // The monster is destroyed while milestones are still checked: count its animator's calls
  // through a Ref and keep the last counts once it is gone.
  Ref<Animator> spiderAnimator = w.level["Spider"].animator;
  std::map<std::string, size_t> spiderCounts;
  auto spiderCount = [&](const std::string& what) {
    if (Animator* anim = spiderAnimator.Get()) spiderCounts[what] = CombatWorld::Count(*anim, what);
    // A name first asked for after the monster is gone gets a zero from the map, so a count lasts
    // only if it was taken while the animator lived.
    return spiderCounts[what];
  };
  int deathActions = 0;
  Vector3 diedAt;
  // The position is copied while the monster dies, since there is nothing left to ask once it has
  // been destroyed.
  spider->deathActions.AddListener([&](const OpArg&) {
    ++deathActions;
    diedAt = w.Enemy("Spider")->GetTransform().GetPosition();
  });
  w.Contact("Spider");
  w.Step(askFrame);

  // The buttons are in random order; the array order is the screen order.
  for (size_t i = 0; i < w.combat->answerButtons.size(); ++i) {
    const Button& b = *w.combat->answerButtons[i];
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), static_cast<int>(i));
    // btnUIIndex is the index of the option the button shows, not the button's place on the
    // screen, so it leads back to the question's text after the shuffle.
    const int32_t option = b.GetComponent<QFAnswer>()->btnUIIndex;
    EXPECT_EQ(CombatWorld::Label(b), w.combat->questions[0].options.at(static_cast<size_t>(option)));
  }

  // A wrong answer: the monster strikes the hero.
  Button* wrong = w.AnswerButton(false);
  // Taken before the click, since the event has to describe the buttons as they stood when the
  // answer was given.
  const std::string options = Options(w);
  w.Click(false);
  ASSERT_EQ(w.EventsNamed("Trivia").size(), 1u);
  const auto trivia = w.EventsNamed("Trivia")[0];
  EXPECT_EQ(CombatWorld::Param(trivia, "Level"), "0");
  EXPECT_EQ(CombatWorld::Param(trivia, "Question"), w.combat->questions[0].questionText);
  EXPECT_EQ(CombatWorld::Param(trivia, "Options"), options);
  EXPECT_EQ(CombatWorld::Param(trivia, "SelectedAnswer"), CombatWorld::Label(*wrong));
  // The reported position is the option's index in the question, whatever place on the screen the
  // shuffle gave its button.
  EXPECT_EQ(CombatWorld::Param(trivia, "SelectionPos"), std::to_string(wrong->GetComponent<QFAnswer>()->btnUIIndex));
  EXPECT_EQ(CombatWorld::Param(trivia, "OutOfTime"), "Incorrect");
  EXPECT_FALSE(w.combat->IsInvoking("TimeUp"));
  EXPECT_FALSE(w.countdown->IsEnabled());
  // The camera leaves the question, mode 3, for the arena, mode 2, at the click and not at the
  // strike.
  EXPECT_EQ(w.cameraAnimator->GetInteger("CameraMode"), 2);
  // The log must have an entry before back() may be called on it.
  ASSERT_FALSE(w.source->PlayedLog().empty());
  EXPECT_TRUE(w.source->PlayedLog().back().oneShot);
  EXPECT_EQ(w.source->PlayedLog().back().clip, w.click->path);
  ExpectButtonsAfterAnswer(w, wrong, "red");

  // These frames count from the click. The animations start before the hit takes health, so
  // strikeAnimFrame and hitFrame are checked apart.
  if (!ExpectOnTheirFrames(
          w,
          {
              {"monster attacks", {strikeAnimFrame, [&] { return spiderCount("Play:Attack1End") == 1; }}},
              {"hero hurt", {strikeAnimFrame, [&] { return CombatWorld::Count(*w.heroAnimator, "Play:Hurt") == 1; }}},
              {"hit", {hitFrame, [&] { return w.hero->health == 90 && w.strikes.size() == 1; }}},
              // Shown from the hit until the next question.
              {"monster's effect",
               {hitFrame,
                [&] { return w.level["Spider"].attackEffect->IsActiveSelf() || w.combat->questionIndex == 1; }}},
              {"next question",
               {nextFrame, [&] { return w.combat->IsInvoking("TimeUp") && w.combat->questionIndex == 1; }}},
          }))
    return;
  // The milestone above stops looking at the effect once the question index is 1, so its hiding is
  // checked here.
  EXPECT_FALSE(w.level["Spider"].attackEffect->IsActiveSelf()) << "the hit's effect outlives its strike";
  for (const Ref<Button>& b : w.combat->answerButtons) {
    const Object* mark = b->GetObject().FindChild("Mark");
    EXPECT_TRUE(mark == nullptr || !mark->IsActiveSelf()) << "a mark outlives its question";
  }
  EXPECT_EQ(w.hero->lastHitBy, "Monster:Spider");
  EXPECT_FALSE(w.heroHit->IsActiveSelf());
  EXPECT_TRUE(w.strikes[0].heroStruck);
  // One hit takes 10, from 100 to 90, and the report carries the health after the strike; the
  // monster, not struck, keeps its 10.
  EXPECT_EQ(w.strikes[0].heroHealth, 90);
  EXPECT_EQ(w.strikes[0].monsterHealth, 10);
  EXPECT_EQ(w.questionLabel->text, w.combat->questions[1].questionText);
  // A wrong answer does not add to answerCount; the right one below brings it to 1.
  EXPECT_EQ(w.controller->answerCount, 0);
  EXPECT_EQ(w.OneShots(*w.wrongSound), 1u) << "the combat's sound set 1";
  EXPECT_EQ(w.OneShots(*w.attackSound), 1u) << "the monster's attack sound";

  // A right answer empties the monster's health.
  Button* right = w.AnswerButton(true);
  w.Click(true);
  ExpectButtonsAfterAnswer(w, right, "green");
  // The right option stands first in the question's list, so its index is 0 wherever the shuffle
  // put the button.
  EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia").back(), "SelectionPos"), "0");
  EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia").back(), "OutOfTime"), "Correct");
  // The counts run from the start of the fight, and the hero's attack is still the first because
  // the monster struck in the turn before. The victory falls on nextFrame, the frame that would
  // have brought another question had the monster lived.
  if (!ExpectOnTheirFrames(
          w, {
                 {"hero attacks",
                  {strikeAnimFrame, [&] { return CombatWorld::Count(*w.heroAnimator, "Play:Attack1End") == 1; }}},
                 {"monster hurt", {strikeAnimFrame, [&] { return spiderCount("Play:Hurt") == 1; }}},
                 {"monster dies", {hitFrame, [&] { return spiderCount("Play:Die") == 1; }}},
                 {"answer counted", {hitFrame, [&] { return w.controller->answerCount == 1; }}},
                 {"victory", {nextFrame, [&] { return w.victory->IsActiveSelf() && w.stats->IsActiveSelf(); }}},
                 {"monster gone", {nextFrame, [&] { return !w.level["Spider"].enemy; }}},
             }))
    return;
  EXPECT_FALSE(w.heroHit->IsActiveSelf()) << "the hit's effect outlives its strike";
  EXPECT_EQ(w.OneShots(*w.rightSound), 1u) << "the combat's sound set 0";
  EXPECT_EQ(w.OneShots(*w.hurtSound), 1u) << "the monster's hurt sound";
  EXPECT_FALSE(w.strikes[1].heroStruck);
  EXPECT_EQ(deathActions, 1);
  EXPECT_EQ(diedAt, (Vector3{3, 0, 0})) << "back at its place in the level when it dies";
  // Compared with the hero's current experience after the win, so the panel has to be filled after
  // the reward was given.
  EXPECT_EQ(w.xpText->text, std::to_string(w.hero->currentXP));
  EXPECT_EQ(w.cameraAnimator->GetInteger("CameraMode"), 1);
  EXPECT_TRUE(Near(w.hero->GetTransform().GetPosition(), Vector3::Zero()));
  EXPECT_TRUE(w.Enemy("Bat")->GetObject().IsActiveSelf());

  // The last list ended on the resolution's frame, and these frames count from there. The index is
  // expected at 2 because this fight has used questions 0 and 1.
  if (!ExpectOnTheirFrames(
          w, {
                 {"steering",
                  {steeringFrame,
                   [&] {
                     // The graphic waits for the next press.
                     return !w.hero->inCombat && w.hero->IsEnabled() && w.joystick->IsEnabled() &&
                            !w.joystick->joystickcanvas->IsEnabled();
                   }}},
                 {"arena hidden", {steeringFrame, [&] { return !w.arena->IsActiveSelf() && w.strip->IsActiveSelf(); }}},
                 {"screens fade",
                  {steeringFrame,
                   [&] {
                     return CombatWorld::Count(*w.worldScreen, "SetTrigger:FadeIn") == 1 &&
                            CombatWorld::Count(*w.combatScreen, "SetTrigger:FadeOut") == 1;
                   }}},
                 {"next question ready",
                  {readyFrame,
                   [&] {
                     return w.combat->questionIndex == 2 &&
                            w.questionLabel->text == w.combat->questions[2].questionText;
                   }}},
                 {"screen hidden", {readyFrame, [&] { return !w.screen->IsActiveSelf(); }}},
                 {"music faded", {fadedFrame, [&] { return !w.source->IsPlaying() && w.source->volume == 1; }}},
             }))
    return;
  EXPECT_TRUE(w.settingsButton->IsActiveSelf());
  EXPECT_FALSE(w.combat->IsInvoking("TimeUp")) << "the prepared question is not asked";
}

TEST(QFTriviaCombatTest, LostCombatKillsTheHeroNamingTheMonsterAndLeavesTheMonster) {
  CombatWorld w;
  // With 10 health the hero falls to a single wrong answer, while the bat's 20 outlasts one right
  // answer and leaves it on 10.
  w.heroBaseHealth = 10;
  w.enemies[1].health = 20;
  w.Launch();
  QFEnemy* bat = w.Enemy("Bat");
  // FightTo makes the contact, gives the listed answers and ends nextFrame frames after the last
  // one. As the bat is still alive, that is where the second question is asked, and the click
  // below answers it.
  w.FightTo("Bat", {true});  // the monster takes one hit first
  w.Click(false);
  // One frame before the hit the hero still lives, so the death belongs to the hit and not to the
  // answer.
  w.Step(hitFrame - 1);
  EXPECT_FALSE(w.hero->isDead);
  w.Step();
  EXPECT_TRUE(w.hero->isDead);
  EXPECT_EQ(w.hero->lastHitBy, "Monster:Bat");
  ASSERT_EQ(w.EventsNamed("Level Failed").size(), 1u);
  EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Level Failed")[0], "KilledBy"), "Monster:Bat");
  EXPECT_TRUE(w.defeat->IsActiveSelf());
  EXPECT_FALSE(w.victory->IsActiveSelf());
  EXPECT_FALSE(w.screen->IsActiveSelf());
  ASSERT_EQ(w.strikes.size(), 2u);
  EXPECT_EQ(w.strikes[1].heroHealth, 0);
  EXPECT_EQ(w.strikes[1].monsterHealth, 10);

  // Completes the turn: hitFrame frames have passed since the answer, and the resolution comes on
  // nextFrame.
  w.Step(nextFrame - hitFrame);
  EXPECT_EQ(w.cameraAnimator->GetInteger("CameraMode"), 1);
  ASSERT_TRUE(w.level["Bat"].enemy) << "the monster that won stays";
  // The contact disabled the monster, and it stays disabled after winning.
  EXPECT_FALSE(bat->IsEnabled());
  EXPECT_EQ(bat->health, 10) << "as the combat left it";
  EXPECT_TRUE(Near(bat->GetTransform().GetPosition(), (Vector3{6, 0, 0})));
  EXPECT_FALSE(w.victory->IsActiveSelf());

  // The exit runs in full, steering included.
  w.Step(steeringFrame);
  EXPECT_FALSE(w.hero->inCombat);
  EXPECT_TRUE(w.hero->IsEnabled());
  EXPECT_TRUE(w.Enemy("Spider")->GetObject().IsActiveSelf());
}

TEST(QFTriviaCombatTest, TimeOutIsAWrongAnswerWithNoButtonAndTheNullParameters) {
  CombatWorld w;
  w.Launch();
  w.Contact("Spider");
  w.Step(askFrame);
  // The entry has already played sounds, so the time-out is checked against this count.
  const size_t sounds = w.source->PlayedLog().size();
  const std::string options = Options(w);
  w.Step(timeUpFrames - 1);
  EXPECT_TRUE(w.EventsNamed("Trivia").empty());
  // With less than half a second left the text already rounds to 0, so it reads 0 sec before the
  // time is up.
  EXPECT_EQ(w.countdown->timeText->text, "0 sec");
  EXPECT_TRUE(w.timeWarning->IsActiveSelf());
  w.Step();
  ASSERT_EQ(w.EventsNamed("Trivia").size(), 1u);
  const auto trivia = w.EventsNamed("Trivia")[0];
  EXPECT_EQ(CombatWorld::Param(trivia, "Options"), options);
  EXPECT_EQ(CombatWorld::Param(trivia, "SelectedAnswer"), "null");
  EXPECT_EQ(CombatWorld::Param(trivia, "SelectionPos"), "null");
  EXPECT_EQ(CombatWorld::Param(trivia, "OutOfTime"), "TimeUp");
  EXPECT_FALSE(w.countdown->IsEnabled());
  EXPECT_FALSE(w.timeWarning->IsActiveSelf());
  ExpectButtonsAfterAnswer(w, nullptr, "");  // none red; the right one green and checked
  EXPECT_EQ(w.source->PlayedLog().size(), sounds) << "no click sound";

  // The strike is timed from the time-out as it would be from a click, on the same hitFrame.
  w.Step(hitFrame);
  EXPECT_EQ(w.hero->health, 90);
  EXPECT_EQ(w.hero->lastHitBy, "Monster:Spider");
  EXPECT_EQ(CombatWorld::Last(*w.level["Spider"].animator, "Play:"), "Play:Attack1End");
  ASSERT_EQ(w.strikes.size(), 1u);
  EXPECT_TRUE(w.strikes[0].heroStruck);
  // This flag tells the strike from one after a wrong click, which otherwise looks the same.
  EXPECT_TRUE(w.strikes[0].outOfTime);
}

TEST(QFTriviaCombatTest, AClickRacingTheTimeOutMakesOneAnswerWhicheverComesFirst) {
  struct Case {
    const char* name;
    int clickAfter;  // frames after the question was asked
    const char* outOfTime;
  };
  // In the first case the click cancels the time-out that was one frame away. In the second the
  // time-out has run in the last stepped frame, and the click finds the turn already answered.
  const std::vector<Case> cases{
      {"click in the last frame before the time-out", timeUpFrames - 1, "Correct"},
      {"click in the frame the time-out ran", timeUpFrames, "TimeUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    w.Launch();
    w.Contact("Spider");
    w.Step(askFrame + c.clickAfter);
    w.Click(true);
    // A full turn passes, so a second answer left pending would bring its own event or strike by
    // now.
    w.Step(nextFrame);
    ASSERT_EQ(w.EventsNamed("Trivia").size(), 1u);
    EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia")[0], "OutOfTime"), c.outOfTime);
    EXPECT_EQ(w.strikes.size(), 1u);
    // A right answer counts 1 and leaves the hero on 100; a time-out counts 0 and costs one hit of
    // 10.
    EXPECT_EQ(w.controller->answerCount, std::string(c.outOfTime) == "Correct" ? 1 : 0);
    EXPECT_EQ(w.hero->health, std::string(c.outOfTime) == "Correct" ? 100 : 90);
  }
}

TEST(QFTriviaCombatTest, TheKillCountsOnceInTheMonstersDeath) {
  CombatWorld w;
  w.Launch();
  w.FightTo("Spider", {true});
  // Goes on through the exit, so that a second count made after the resolution would be seen too.
  w.Step(readyFrame);
  // The monster's death is the only place that counts the kill; the combat adds nothing.
  EXPECT_EQ(w.controller->killCount, 1);
  EXPECT_EQ(w.EventsNamed("MonsterKilled").size(), 1u);
  EXPECT_EQ(w.controller->answerCount, 1);
  EXPECT_FALSE(w.level["Spider"].enemy);
}

TEST(QFTriviaCombatTest, TheQuestionWalkGoesOnAcrossCombatsAndWrapsInTheShuffledOrder) {
  CombatWorld w;
  w.questions = {MakeQuestion(0), MakeQuestion(1), MakeQuestion(2)};
  w.Launch();
  // The order is random, so it is copied after Launch: the texts are compared as a set, and the
  // order found here is the one the fights have to follow.
  const std::vector<KRQuestion> shuffled = w.combat->questions;
  std::set<std::string> texts;
  for (const KRQuestion& q : shuffled) texts.insert(q.questionText);
  EXPECT_EQ(texts, (std::set<std::string>{"Q0", "Q1", "Q2"}));

  w.FightTo("Spider", {false, true});
  // The exit has to finish before the next contact, and it ends with the following question
  // prepared.
  w.Step(readyFrame);
  w.FightTo("Bat", {true});
  w.Step(readyFrame);
  w.FightTo("Rat", {false, true});
  w.Step(readyFrame);

  std::vector<std::string> asked;
  for (const auto& e : w.EventsNamed("Trivia")) asked.push_back(CombatWorld::Param(e, "Question"));
  const auto q = [&](size_t i) { return shuffled[i].questionText; };
  // The fights take 2, 1 and 2 answers. With three questions the index runs 0, 1, 2, 0, 1 and
  // stands at 2 afterwards, so neither a new fight nor the wrap starts a new order.
  EXPECT_EQ(asked, (std::vector<std::string>{q(0), q(1), q(2), q(0), q(1)}));
  EXPECT_EQ(w.combat->questionIndex, 2);
  EXPECT_EQ(w.questionLabel->text, q(2)) << "the next combat's first question is ready";
}

TEST(QFTriviaCombatTest, ASecondContactDuringACombatChangesNothing) {
  CombatWorld w;
  w.Launch();
  QFEnemy* rat = w.Enemy("Rat");
  w.Contact("Spider");
  // Still inside the entry, before the question is asked, so a contact that got through would
  // start a second set of steps.
  w.Step(10);
  // Tries another monster through the hero, and then the monster already being fought.
  w.hero->TouchEnemy(rat);
  w.Contact("Spider");
  w.Step(askFrame);
  EXPECT_EQ(w.combat->currentEnemy.Get(), w.Enemy("Spider"));
  // A contact that took effect would have disabled the rat; it is hidden like the other monsters,
  // but not taken over.
  EXPECT_TRUE(rat->IsEnabled());
  EXPECT_FALSE(rat->GetObject().IsActiveSelf());
  EXPECT_EQ(CombatWorld::Count(*w.worldScreen, "SetTrigger:FadeOut"), 1u);
  EXPECT_EQ(CombatWorld::Count(*w.level["Spider"].animator, "Play:EnterCombat"), 1u);
  EXPECT_EQ(w.MusicPlays(), 1u);
  // A second entry would send the camera to the question again, and this counts the calls, where
  // the final mode would look the same.
  EXPECT_EQ(CombatWorld::Count(*w.cameraAnimator, "SetInteger:CameraMode=3"), 1u);
}

TEST(QFTriviaCombatTest, OtherMonstersHideForTheCombatAndOnlyThoseStillThereComeBack) {
  CombatWorld w;
  w.Launch();
  ASSERT_FALSE(w.Enemy("Slime")->GetObject().IsActiveSelf());
  w.Contact("Spider");
  for (const char* name : {"Bat", "Slime", "Rat"}) EXPECT_FALSE(w.Enemy(name)->GetObject().IsActiveSelf()) << name;
  // The slime was inactive at the contact and is not in the list, which is why the end of the
  // fight does not switch it on.
  EXPECT_EQ(w.combat->allEnemies.size(), 3u) << "Spider, Bat and Rat were active";

  w.Step(askFrame);
  // The rat is destroyed while it is hidden and still listed, so bringing the others back has to
  // pass over an entry whose object is gone.
  w.world.Destroy(&w.Enemy("Rat")->GetObject());
  w.Click(true);
  w.Step(nextFrame);
  EXPECT_TRUE(w.Enemy("Bat")->GetObject().IsActiveSelf());
  EXPECT_FALSE(w.Enemy("Slime")->GetObject().IsActiveSelf()) << "inactive before, inactive after";
  EXPECT_FALSE(w.level["Rat"].enemy) << "a destroyed monster is not brought back";
  EXPECT_FALSE(w.level["Spider"].enemy);
}

TEST(QFTriviaCombatTest, TheMusicFadeGoesOnIntoANewCombatAndStopsItsMusic) {
  CombatWorld w;
  w.Launch();
  w.FightTo("Spider", {true});  // the resolution ran in the last frame
  w.Step(steeringFrame);        // the fade starts in this frame, at full volume
  EXPECT_FLOAT_EQ(w.source->volume, 1);
  const float dt = 1.0f / 60.0f;
  for (int k = 1; k <= 22; ++k) {
    w.Step();
    // The fade takes 2 s, so each frame lowers the volume by dt / 2, or 1/120; after 22 frames it
    // stands at about 0.817.
    EXPECT_NEAR(w.source->volume, 1 - k * dt / 2, 1e-4) << k;
  }
  w.Contact("Bat");  // 40 frames after the resolution
  w.Step(arenaFrame);
  EXPECT_EQ(w.MusicPlays(), 2u);
  EXPECT_TRUE(w.source->IsPlaying());
  // The 22 frames before the contact and the arenaFrame frames after it make 52, which puts the
  // volume at about 0.567. Starting the new music does not reset it.
  EXPECT_NEAR(w.source->volume, 1 - 52 * dt / 2, 1e-4) << "the new music plays on under the fade";
  // fadedFrame counts from the first fight's resolution. 40 frames had passed at the contact and
  // arenaFrame more since, and the last 1 stops just short of the fade's end.
  w.Step(fadedFrame - 40 - arenaFrame - 1);
  EXPECT_TRUE(w.source->IsPlaying());
  EXPECT_LT(w.source->volume, 0.02f);
  w.Step();
  EXPECT_FALSE(w.source->IsPlaying()) << "the fade's end stops the new combat's music";
  // The end of the fade stops the source and sets the volume back to full, ready for the next
  // music.
  EXPECT_FLOAT_EQ(w.source->volume, 1);
  EXPECT_EQ(w.MusicPlays(), 2u);
  EXPECT_TRUE(w.hero->inCombat) << "the new combat goes on";
}

TEST(QFTriviaCombatTest, FirstPlayAsksTheTutorialQuestionInButtonOrder) {
  CombatWorld w;
  w.onboardingFinished = false;
  w.Launch();
  // Copied before the contact, because a shuffle would reorder the array itself.
  const std::vector<Ref<Button>> order = w.combat->answerButtons;
  w.Contact("Spider");
  w.Step(arenaFrame);
  EXPECT_EQ(w.questionLabel->text, "Which way is up?");
  EXPECT_EQ(w.combat->answerButtons, order) << "no shuffle";
  const std::vector<std::string> answers{"Down", "Left", "Up", "Right"};
  for (size_t b = 0; b < 4; ++b) {
    const Button& button = *w.combat->answerButtons[b];
    EXPECT_EQ(CombatWorld::Label(button), answers[b]);
    EXPECT_EQ(button.GetTransform().GetSiblingIndex(), static_cast<int>(b));
    EXPECT_EQ(button.GetComponent<QFAnswer>()->btnUIIndex, static_cast<int32_t>(b));
    // The tutorial question has its right answer, Up, in the third place, where the other
    // questions have it first in their list.
    EXPECT_EQ(button.GetComponent<QFAnswer>()->isCorrect, b == 2);
  }
  w.Step(askFrame - arenaFrame);
  EXPECT_TRUE(w.tutorial->isOnBoardingActive);
  EXPECT_TRUE(w.combat->IsInvoking("TimeUp")) << "the tutorial runs beside the first question";
  w.Click(false);
  EXPECT_TRUE(w.tutorial->chooseAnswer);
  EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia")[0], "Options"), "Down|Left|Up|Right");
  // Down is the first wrong button. Without a shuffle its place on the screen and its option index
  // are both 0.
  EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia")[0], "SelectionPos"), "0");
}

TEST(QFTriviaCombatTest, AtMostFourOptionsShowAndTheRightOneIsAlwaysAmongThem) {
  // Exactly as many options as buttons, one too many, and one too few.
  for (int optionCount : {4, 5, 3}) {
    SCOPED_TRACE(optionCount);
    CombatWorld w;
    w.questions = {MakeQuestion(0, optionCount), MakeQuestion(1, 4)};
    w.Launch();
    w.Contact("Spider");
    // Each turn shows the options of its own question; a short question does not hide the next one's.
    for (int turn = 0; turn < 2; ++turn) {
      // The first question is timed from the contact, the second from the answer to the first.
      w.Step(turn == 0 ? askFrame : nextFrame);
      // The two questions are shuffled as well, so the one being asked is looked up by the index
      // and not assumed.
      const KRQuestion& q = w.combat->questions[static_cast<size_t>(w.combat->questionIndex)];
      std::vector<std::string> labels;
      for (const Ref<Button>& b : w.combat->answerButtons)
        if (b->GetObject().IsActiveSelf()) labels.push_back(CombatWorld::Label(*b));
      EXPECT_EQ(labels.size(), std::min<size_t>(q.options.size(), 4));
      // The right option must show exactly once, also when five options compete for four buttons.
      EXPECT_EQ(std::count(labels.begin(), labels.end(), q.options[0]), 1);
      // With five options, wrong4 is the one at index 4, beyond the four that may show.
      EXPECT_EQ(std::count(labels.begin(), labels.end(), "Q0 wrong4"), 0) << "a fifth option never shows";
      const std::string options = Options(w);
      w.Click(false);
      EXPECT_EQ(CombatWorld::Param(w.EventsNamed("Trivia").back(), "Options"), options);
    }
    EXPECT_EQ(w.EventsNamed("Trivia").size(), 2u);
  }
}

TEST(QFTriviaCombatTest, ACombatWithoutTheOptionalPartsStillPlaysThrough) {
  CombatWorld w;
  w.Launch();
  // The parts are taken away after Launch and before the contact, so the whole fight has to run
  // without them.
  w.world.FindObjectOfType<KRCameraFollow>()->cameraAnimator = nullptr;
  w.combat->clickSound = nullptr;
  w.combat->playSound = nullptr;
  w.Enemy("Spider")->thisAgent = nullptr;
  w.Enemy("Spider")->playSound = nullptr;
  const size_t sounds = w.source->PlayedLog().size();
  w.FightTo("Spider", {false, true});
  EXPECT_TRUE(w.victory->IsActiveSelf());
  // One right and one wrong answer pass without a click, answer, attack or hurt sound; the arena's
  // music is the one entry added.
  EXPECT_EQ(w.source->PlayedLog().size(), sounds + 1) << "only the music";
  w.Step(readyFrame);
  EXPECT_FALSE(w.hero->inCombat);
}

TEST(QFTriviaCombatTest, StrikesReachTheListenersOfTheirOwnWorldAsJournalFields) {
  CombatWorld w;
  // A second world with its own listener, which the fight in the first must not reach.
  World elsewhere;
  int foreign = 0;
  QFTriviaCombat::StrikeListeners(elsewhere).Add([&](const QFTriviaCombat::StrikeReport&) { ++foreign; });
  w.Launch();
  w.FightTo("Spider", {false, true});
  EXPECT_EQ(foreign, 0);
  ASSERT_EQ(w.strikes.size(), 2u);
  // Comparing the dumped text fixes the names and the order of the fields along with their values.
  EXPECT_EQ(
      QFTriviaCombat::StrikeJournalFields(w.strikes[0]).dump(),
      R"({"struck":"hero","outOfTime":false,"heroHealth":90,"heroMaxHealth":100,"monster":"Spider","monsterHealth":10,"monsterMaxHealth":10})");
  // The strike that wins reports the monster at 0 and the hero still at 90, from the hit in the
  // first turn.
  EXPECT_EQ(
      QFTriviaCombat::StrikeJournalFields(w.strikes[1]).dump(),
      R"({"struck":"monster","outOfTime":false,"heroHealth":90,"heroMaxHealth":100,"monster":"Spider","monsterHealth":0,"monsterMaxHealth":10})");
}

}  // namespace
}  // namespace qd::combat_test
