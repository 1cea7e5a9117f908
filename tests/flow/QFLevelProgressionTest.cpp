/*
 * Checks what a level strip shows for a given level and what a restart leaves standing. The
 * fixture builds one strip with a header, a bar and five icons in a world of its own; the strip
 * tests call SetLevel and read back texts, fill, colors and recorded animator calls. The restart
 * test works on a launched game instead and advances it step by step, because the old game goes
 * and the new one arrives on different steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/FlowTestWorld.h"
#include "flow/QFLevelIcon.h"
#include "flow/QFLevelLoader.h"
#include "flow/QFLevelProgression.h"

namespace qd::test {
namespace {

// Each state has its own color channel, and frame and inner differ in strength (0.1 against 0.2),
// so a swapped state or a swapped image fails the comparison.
const Color finishedFrame{0.1f, 0, 0, 1}, finishedInner{0.2f, 0, 0, 1};
const Color currentFrame{0, 0.1f, 0, 1}, currentInner{0, 0.2f, 0, 1};
const Color comingFrame{0, 0, 0.1f, 1}, comingInner{0, 0, 0.2f, 1};

class LevelStripTest : public ::testing::Test {
 protected:
  LevelStripTest() {
    RegisterTypesOnce();
    Object* object = world.CreateObject("Strip");
    strip = object->AddComponent<QFLevelProgression>();
    strip->levelText = world.CreateObject("Header", nullptr, &object->GetTransform())->AddComponent<Text>();
    strip->progressBar = world.CreateObject("Bar", nullptr, &object->GetTransform())->AddComponent<Image>();
    strip->frameColor = finishedFrame;
    strip->innerColor = finishedInner;
    strip->frameColorCurrent = currentFrame;
    strip->innerColorCurrent = currentInner;
    strip->frameColorDisabled = comingFrame;
    strip->innerColorDisabled = comingInner;
    for (int i = 0; i < 5; ++i) {
      Object* iconObject = world.CreateObject("Icon" + std::to_string(i), nullptr, &object->GetTransform());
      auto* icon = iconObject->AddComponent<QFLevelIcon>();
      icon->iconAnimator = iconObject->AddComponent<Animator>();
      icon->levelText = world.CreateObject("Number", nullptr, &iconObject->GetTransform())->AddComponent<Text>();
      icon->iconFrame = world.CreateObject("Frame", nullptr, &iconObject->GetTransform())->AddComponent<Image>();
      icon->iconInner = world.CreateObject("Inner", nullptr, &iconObject->GetTransform())->AddComponent<Image>();
      icons.push_back(icon);
      // The strip gets its own reference while icons keeps a plain pointer, so a test can empty a
      // strip entry and still inspect the icon behind it.
      strip->levelIcons.emplace_back(icon);
    }
  }

  // The world is declared first, so it exists before the constructor body creates objects in it.
  // The pointers below only refer to components living there.
  World world;
  QFLevelProgression* strip = nullptr;
  std::vector<QFLevelIcon*> icons;
};

TEST_F(LevelStripTest, ShowsTheBlockOfLevelsThatHoldsTheCurrentOne) {
  struct Case {
    int32_t level;
    const char* header;
    float fill;
    std::vector<std::string> numbers;
    int current;  // icon index
  };
  // Levels count from 0 and labels from 1, in blocks of five: level 7 lies in the block 5 to 9, so
  // the icons read 6 to 9 and the current index is 7 - 5 = 2. The last icon carries no number. The
  // fill is 4 / 5 = 0.8 for level 4 and stays at 1 for levels past the first block.
  const std::vector<Case> cases{
      {0, "LEVEL 1", 0.0f, {"1", "2", "3", "4", ""}, 0},
      {4, "LEVEL 5", 0.8f, {"1", "2", "3", "4", ""}, 4},
      {7, "LEVEL 8", 1.0f, {"6", "7", "8", "9", ""}, 2},
      {12, "LEVEL 13", 1.0f, {"11", "12", "13", "14", ""}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::vector<size_t> bounces;
    // The icons are shared by all cases and their recorded calls add up, so the counts before
    // SetLevel are needed to see what this case added.
    for (QFLevelIcon* icon : icons) bounces.push_back(FlowTestWorld::Count(*icon->iconAnimator, "Play:Bounce"));
    strip->SetLevel(c.level);
    EXPECT_EQ(strip->levelText->text, c.header);
    EXPECT_NEAR(strip->progressBar->GetFillAmount(), c.fill, 1e-6f);
    for (size_t i = 0; i < icons.size(); ++i) {
      SCOPED_TRACE(i);
      const int index = static_cast<int>(i);
      EXPECT_EQ(icons[i]->levelText->text, c.numbers[i]);
      const Color frame = index < c.current ? finishedFrame : index == c.current ? currentFrame : comingFrame;
      const Color inner = index < c.current ? finishedInner : index == c.current ? currentInner : comingInner;
      EXPECT_EQ(icons[i]->iconFrame->color, frame);
      EXPECT_EQ(icons[i]->iconInner->color, inner);
      // Exactly one new bounce on the current icon and none on the others.
      EXPECT_EQ(FlowTestWorld::Count(*icons[i]->iconAnimator, "Play:Bounce"),
                bounces[i] + (index == c.current ? 1 : 0));
    }
  }
}

TEST_F(LevelStripTest, WithoutIconsNothingChanges) {
  strip->levelIcons.clear();
  // Values that level 3 would not produce, so any write by SetLevel shows.
  strip->levelText->text = "before";
  strip->progressBar->SetFillAmount(0.25f);
  strip->SetLevel(3);
  EXPECT_EQ(strip->levelText->text, "before");
  EXPECT_FLOAT_EQ(strip->progressBar->GetFillAmount(), 0.25f);
}

TEST_F(LevelStripTest, AMissingIconIsSkipped) {
  // Level 1 makes index 1 the current icon, so the missing entry is the very one that would
  // otherwise bounce.
  strip->levelIcons.at(1) = nullptr;
  strip->SetLevel(1);
  EXPECT_EQ(icons[0]->levelText->text, "1");
  EXPECT_EQ(icons[1]->levelText->text, "");
  EXPECT_EQ(icons[2]->levelText->text, "3");
  EXPECT_EQ(FlowTestWorld::Count(*icons[1]->iconAnimator, "Play:Bounce"), 0u);
}

TEST(LevelLoader, RestartReloadsThePersistentSceneAndStartsTheGameOver) {
  FlowTestWorld game;
  game.Launch();
  game.Step(8);
  // A Ref turns false once its object is destroyed, which lets the test ask about the old
  // controller after the reload.
  Ref<QFGameController> before = game.controller;
  // Values unlike those of a new game; had the old state survived, the zero checks below would
  // fail.
  before->coins = 99;
  before->currentLevel = 2;
  auto* loader = game.world.CreateObject("Restart", game.world.FindScene("Persistent"))->AddComponent<QFLevelLoader>();
  // Drops the events of the first launch, so the last check sees only those of the restart.
  game.events.clear();

  loader->RestartLevel();
  game.Step();
  EXPECT_FALSE(before);
  EXPECT_FALSE(game.IsLoaded("Level0"));
  auto* after = game.world.FindObjectOfType<QFGameController>();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->coins, 0);
  EXPECT_EQ(after->currentLevel, 0);
  // After one step only the persistent scene is back; the first level follows with the next step.
  EXPECT_EQ(game.world.LoadedScenes().size(), 1u);
  game.Step();
  EXPECT_TRUE(game.IsLoaded("Level0"));
  EXPECT_EQ(game.EventNames(), (std::vector<std::string>{"Level Started"}));
}

}  // namespace
}  // namespace qd::test
