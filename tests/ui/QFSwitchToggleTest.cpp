/*
 * Checks the settings popup's switch: it takes its position from the store, applies and stores
 * each move of its slider, and fades its tint on game time. The tests run on SettingsTestWorld,
 * whose relaunch keeps the preference file but resets the class-wide settings.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/QFSettingsTestWorld.h"
#include "ui/QFSwitchToggle.h"

namespace qd::test {
namespace {

using Setting = QFSettings::Setting;

// Everything other than SoundFX gets the vibrations key, so a new setting would need its own
// branch here.
const char* KeyOf(Setting setting) { return setting == Setting::SoundFX ? "SettingsSoundFx" : "SettingsVibrations"; }

TEST(QFSwitchToggleTest, StartsAtTheStoredPositionWithoutAFade) {
  struct Case {
    Setting setting;
    std::optional<int32_t> stored;
    float position;
  };
  const std::vector<Case> cases{
      {Setting::SoundFX, std::nullopt, 1},
      {Setting::SoundFX, 0, 0},
      {Setting::SoundFX, 1, 1},
      {Setting::SoundFX, 5, 1},
      {Setting::Vibrations, std::nullopt, 1},
      {Setting::Vibrations, 0, 0},
      {Setting::Vibrations, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KeyOf(c.setting)) + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing"));
    std::map<std::string, int32_t> stored;
    // With no stored value the map stays empty, so the key is truly absent from the file rather
    // than 0.
    if (c.stored) stored[KeyOf(c.setting)] = *c.stored;
    SettingsTestWorld game(stored);
    // Set after the world is made, since making it resets the volume to 1. Neither end position of
    // the slider equals 0.7, so applying one would be noticed.
    AudioListener::volume = 0.7f;
    game.BeginScene();
    SettingsTestWorld::Switch sw = game.AddSwitch(c.setting);
    game.FinishScene();

    EXPECT_FLOAT_EQ(sw.slider->GetValue(), c.position);
    Step(game.world());
    EXPECT_FLOAT_EQ(sw.tint->alpha, c.position);
    // Showing the stored position applies and writes nothing.
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.7f);
    EXPECT_TRUE(QFSettings::VibrationsEnabled);
    EXPECT_EQ(game.prefs().All().size(), stored.size());
  }
}

TEST(QFSwitchToggleTest, MovingTheSliderAppliesAndStoresTheRoundedPosition) {
  struct Case {
    float position;
    int32_t stored;  // nearest integer, halves to even
  };
  const std::vector<Case> cases{{0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1, 1}, {0, 0}};
  for (Setting setting : {Setting::SoundFX, Setting::Vibrations}) {
    SettingsTestWorld game;
    game.BeginScene();
    SettingsTestWorld::Switch sw = game.AddSwitch(setting);
    game.FinishScene();
    // The cases share one switch and run in order. It starts at 1 and each position differs from
    // the one before, so every SetValue is a real change.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(KeyOf(setting)) + " at " + std::to_string(c.position));
      sw.slider->SetValue(c.position);  // the value-changed event reaches Set
      // The fallback of -1 tells a key that was never written from a stored 0.
      EXPECT_EQ(game.prefs().GetInt(KeyOf(setting), -1), c.stored);
      if (setting == Setting::SoundFX) {
        // The live volume takes the raw position while the store gets the rounded one: 0.4 plays
        // at 0.4 but is stored as 0.
        EXPECT_FLOAT_EQ(AudioListener::volume, c.position);
        EXPECT_TRUE(QFSettings::VibrationsEnabled);
      } else {
        EXPECT_EQ(QFSettings::VibrationsEnabled, c.position != 0);
        EXPECT_FLOAT_EQ(AudioListener::volume, 1);
      }
    }
  }
}

TEST(QFSwitchToggleTest, TurningSoundOnAfterASilentStartRestoresItForGood) {
  SettingsTestWorld game({{"SettingsSoundFx", 0}});
  game.BeginScene();
  game.Add("Settings")->AddComponent<QFSettings>();
  SettingsTestWorld::Switch sw = game.AddSwitch(Setting::SoundFX);
  game.FinishScene();
  ASSERT_FLOAT_EQ(AudioListener::volume, 0);
  ASSERT_FLOAT_EQ(sw.slider->GetValue(), 0);

  sw.slider->SetValue(1);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  game.Relaunch();
  game.BeginScene();
  game.Add("Settings")->AddComponent<QFSettings>();
  // The relaunch destroyed the world that the old pointers led into, so `sw` is filled again. The
  // relaunch also resets the volume to 1; the slider position is what shows that the new value was
  // stored.
  sw = game.AddSwitch(Setting::SoundFX);
  game.FinishScene();
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  EXPECT_FLOAT_EQ(sw.slider->GetValue(), 1);
}

TEST(QFSwitchToggleTest, TheTintFadesFromTheFarEndOnScaledTime) {
  SettingsTestWorld game;
  game.BeginScene();
  SettingsTestWorld::Switch sw = game.AddSwitch(Setting::Vibrations);
  game.FinishScene();
  Step(game.world());
  ASSERT_FLOAT_EQ(sw.tint->alpha, 1);

  // Off: the tint falls, frame by frame, a twelfth of the way per 1/60 s.
  sw.slider->SetValue(0);
  // Two steps give only one twelfth, because the first one still shows the starting end. Three
  // more make four twelfths.
  Step(game.world(), 2);
  EXPECT_NEAR(sw.tint->alpha, 1 - 1.0f / 12, 1e-5f);
  Step(game.world(), 3);
  EXPECT_NEAR(sw.tint->alpha, 1 - 4.0f / 12, 1e-5f);  // 0.67, still falling

  // Back on half way, while time stands still: the fade starts again from 0, whatever was
  // shown, and does not move until time runs.
  game.world().time.timeScale = 0;
  sw.slider->SetValue(1);
  Step(game.world(), 30);
  EXPECT_FLOAT_EQ(sw.tint->alpha, 0);
  game.world().time.timeScale = 1;
  Step(game.world());
  EXPECT_FLOAT_EQ(sw.tint->alpha, 0);
  float last = 0;
  // Eleven rising frames reach about 11/12, so the tint must still be below 1 afterwards; the full
  // fade takes twelve frames, or 0.2 s.
  for (int frame = 0; frame < 11; ++frame) {
    Step(game.world());
    EXPECT_GT(sw.tint->alpha, last);
    last = sw.tint->alpha;
  }
  EXPECT_LT(last, 1);
  Step(game.world(), 3);  // 0.2 s after the flip, give or take a frame of float sums
  EXPECT_FLOAT_EQ(sw.tint->alpha, 1);
}

}  // namespace
}  // namespace qd::test
