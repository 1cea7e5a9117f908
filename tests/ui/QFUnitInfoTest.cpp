/*
 * Drives a unit panel through its two calls: SetInfo fills the widgets and puts the health bar on
 * its value at once, while SetHealth plays a flash and leaves the bar to glide there over later
 * frames. The fixture builds both panels in a fresh world for each test, and the tests pass time
 * by stepping that world. SetInfo has to come before SetHealth, because a panel that was never
 * filled does not move its bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/RegisterGameTypes.h"
#include "common/Recorder.h"
#include "platform/anim/Animator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "ui/QFUnitInfo.h"

namespace qd::test {
namespace {

// A panel with every widget, and one with only its health bar.
class UnitInfoTest : public ::testing::Test {
 protected:
  UnitInfoTest() {
    // The static makes the registration run once, however many tests build this fixture.
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    Object* object = world.CreateObject("EnemyInfo");
    panel = object->AddComponent<QFUnitInfo>();
    panel->nameText = Widget<Text>(object, "Name");
    avatar = Widget<Image>(object, "Avatar");
    // The avatar starts with a picture, so that the null picture given to SetInfo has something to
    // clear.
    avatar->sprite = oldPicture.get();
    panel->avatar = avatar;
    panel->rankText = Widget<Text>(object, "Rank");
    bar = Widget<Slider>(object, "Health");
    panel->healthBar = bar;
    flashBar = Widget<Slider>(object, "Flash");
    // No test uses 0.9 as a health value, so a mirror bar still at 0.9 has not been touched.
    flashBar->SetValue(0.9f);
    panel->flashBar = flashBar;
    flash = Widget<Animator>(object, "Flasher");
    panel->flashAnimator = flash;

    Object* bareObject = world.CreateObject("BarePanel");
    bare = bareObject->AddComponent<QFUnitInfo>();
    bareBar = Widget<Slider>(bareObject, "Health");
    bare->healthBar = bareBar;
  }

  template <class T>
  T* Widget(Object* parent, const char* name) {
    return world.CreateObject(name, nullptr, &parent->GetTransform())->AddComponent<T>();
  }
  size_t Flashes() const {
    size_t n = 0;
    // The history grows through a test, so a caller that has already caused flashes compares with
    // an earlier count.
    for (const auto& entry : flash->history) n += entry.what == "Play:SliderFlashShow";
    return n;
  }

  World world;
  std::unique_ptr<Sprite> oldPicture = Sprite::Solid("sprites/old.png", Color::White());
  QFUnitInfo* panel = nullptr;
  Image* avatar = nullptr;
  Slider* bar = nullptr;
  Slider* flashBar = nullptr;
  Animator* flash = nullptr;
  QFUnitInfo* bare = nullptr;
  Slider* bareBar = nullptr;
};

TEST_F(UnitInfoTest, SetInfoFillsThePanelAndPutsTheBarOnItsValueAtOnce) {
  panel->SetInfo("Spider", nullptr, 3, 0.5f);
  EXPECT_EQ(panel->nameText->text, "Spider");
  EXPECT_EQ(avatar->sprite.Get(), nullptr);
  EXPECT_EQ(panel->rankText->text, "LVL 3");
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(flashBar->GetValue(), 0.9f);  // only the glide moves the mirror bar
  EXPECT_EQ(Flashes(), 0u);
  Step(world, 5);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);

  // A panel with nothing but its bar works with what it has.
  bare->SetInfo("Rook", oldPicture.get(), 7, 0.75f);
  bare->SetHealth(0.5f);
  Step(world);
  EXPECT_LT(bareBar->GetValue(), 0.75f);
}

TEST_F(UnitInfoTest, SetHealthFlashesAndTheBarGlidesOnScaledTime) {
  struct Case {
    const char* label;
    float frameSeconds;
    float expected;  // the bar after one frame from 0.5 toward 0.25
  };
  // The share of the gap closed is 5 times the frame time, capped at 1: 5/60 is a twelfth, 0.2 s
  // gives 1, and 0.3 s would give 1.5 but must not overshoot.
  const std::vector<Case> cases{
      {"a frame at 60 per second closes a twelfth of the gap", 1.0f / 60, 0.5f - 0.25f / 12},
      {"a frame of 0.2 s lands on the value", 0.2f, 0.25f},
      {"so does a longer one", 0.3f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // SetInfo puts the bar back on 0.5 without a glide, so each case starts from the same place.
    panel->SetInfo("Spider", nullptr, 3, 0.5f);
    const size_t flashesBefore = Flashes();
    panel->SetHealth(0.25f);
    EXPECT_EQ(Flashes(), flashesBefore + 1);
    world.Frame(c.frameSeconds);
    EXPECT_NEAR(bar->GetValue(), c.expected, 1e-6f);
    EXPECT_FLOAT_EQ(flashBar->GetValue(), bar->GetValue());
  }
}

TEST_F(UnitInfoTest, TheBarStopsWithinAThousandthOfItsValue) {
  panel->SetInfo("Spider", nullptr, 3, 0.5f);
  panel->SetHealth(0.25f);
  Step(world, 240);
  const float settled = bar->GetValue();
  const float gap = settled - 0.25f;
  EXPECT_LE(gap, 0.001f);
  // Each frame leaves 11/12 of the gap, so 0.25 falls to about 0.00095 after 64 frames. One frame
  // more would leave about 0.00087, which this lower bound rejects.
  EXPECT_GT(gap, 0.0009f);  // it stopped on the first frame inside the margin, not later
  Step(world, 60);
  EXPECT_EQ(bar->GetValue(), settled);

  struct Case {
    float bar;
    float target;
    bool moves;
  };
  // 0.001f - 0 is exactly 0.001f: a gap of exactly the margin stays.
  const std::vector<Case> cases{{0, 0.001f, false}, {0, 0.0011f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    panel->SetInfo("Spider", nullptr, 3, c.bar);
    panel->SetHealth(c.target);
    Step(world);
    EXPECT_EQ(bar->GetValue() != c.bar, c.moves);
  }
}

TEST_F(UnitInfoTest, TheBarStandsStillWhileTimeIsFrozenOrThePanelIsUnset) {
  bare->SetHealth(0.25f);  // before any SetInfo: the bar does not move
  // Frozen frames alone would not prove that an unset panel stands still; the last step, at time
  // scale 1, would pull this bar from 1 toward 0.25.
  bareBar->SetValue(1);
  panel->SetInfo("Spider", nullptr, 3, 0.5f);
  panel->SetHealth(0.25f);
  world.time.timeScale = 0;
  Step(world, 30);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  world.time.timeScale = 1;
  Step(world);
  EXPECT_LT(bar->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(bareBar->GetValue(), 1);
}

TEST_F(UnitInfoTest, APanelInUseWithoutAHealthBarFailsLoudly) {
  // Takes away the one widget the bare panel has. Its other widgets may be absent, but a missing
  // bar must throw.
  bare->healthBar = Ref<Slider>();
  EXPECT_THROW(bare->SetInfo("Rook", nullptr, 1, 1), std::logic_error);
}

}  // namespace
}  // namespace qd::test
