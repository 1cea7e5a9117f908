/*
 * Checks that the settings holder applies the stored vibration and sound switches while the scene
 * is being built, before a frame runs, and that a second holder gives way without touching
 * anything. Each case runs in its own small game world with a prepared preference file.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "ui/QFSettings.h"
#include "ui/QFSettingsTestWorld.h"

namespace qd::test {
namespace {

TEST(QFSettingsTest, StoredSwitchesApplyBeforeTheFirstFrame) {
  struct Case {
    const char* label;
    std::map<std::string, int32_t> stored;
    bool vibrations;
    bool muted;
  };
  const std::vector<Case> cases{
      {"first launch: vibrations on, sound on", {}, true, false},
      {"both off", {{"SettingsVibrations", 0}, {"SettingsSoundFx", 0}}, false, true},
      {"both on", {{"SettingsVibrations", 1}, {"SettingsSoundFx", 1}}, true, false},
      {"a value never written counts as on", {{"SettingsVibrations", 5}, {"SettingsSoundFx", 5}}, true, false},
      {"any non-zero vibration value is on; only 0 mutes",
       {{"SettingsVibrations", -1}, {"SettingsSoundFx", -1}},
       true,
       false},
      {"sound off alone", {{"SettingsSoundFx", 0}}, true, true},
  };
  // Made outside the loop so that the clip outlives each world whose audio source points to it.
  std::unique_ptr<AudioClip> clip = AudioClip::Named("music", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Has to come before the two assignments below, because its constructor resets the volume to 1
    // and vibrations to on.
    SettingsTestWorld game(c.stored);
    QFSettings::VibrationsEnabled = !c.vibrations;  // the holder must set it either way
    AudioListener::volume = 0.7f;                   // and leave a volume it does not mute
    game.BeginScene();
    QFSettings* settings = game.Add("Settings")->AddComponent<QFSettings>();
    // A sound that starts with the scene, later in the file than the holder.
    auto* source = game.Add("Music")->AddComponent<AudioSource>();
    source->clip = clip.get();
    game.FinishScene();

    EXPECT_EQ(QFSettings::Instance.Get(), settings);
    EXPECT_EQ(QFSettings::VibrationsEnabled, c.vibrations);
    EXPECT_FLOAT_EQ(AudioListener::volume, c.muted ? 0 : 0.7f);
    ASSERT_EQ(source->PlayedLog().size(), 1u);
    // The log keeps the listener volume at the moment of playing, so a mute applied after the
    // sound had started would show here as 0.7.
    EXPECT_FLOAT_EQ(source->PlayedLog()[0].listenerVolume, c.muted ? 0 : 0.7f);
    EXPECT_EQ(game.prefs().All().size(), c.stored.size()) << "reading writes nothing";
  }
}

TEST(QFSettingsTest, ASecondHolderRemovesItsObjectAndAppliesNothing) {
  SettingsTestWorld game;
  QFSettings* first = game.world().CreateObject("Settings")->AddComponent<QFSettings>();
  // The player switches vibrations off; the store then says sound is off too.
  QFSettings::VibrationsEnabled = false;
  // Both stored values contradict the live state: a second holder that applied them would drop the
  // volume from 1 to 0 and turn vibrations back on.
  game.prefs().SetInt("SettingsSoundFx", 0);
  game.prefs().SetInt("SettingsVibrations", 1);

  game.world().CreateObject("Settings (copy)")->AddComponent<QFSettings>();
  EXPECT_EQ(QFSettings::Instance.Get(), first);
  EXPECT_FALSE(QFSettings::VibrationsEnabled);
  EXPECT_FLOAT_EQ(AudioListener::volume, 1);
  Step(game.world());
  EXPECT_EQ(game.world().FindObject("Settings (copy)"), nullptr);
  EXPECT_NE(game.world().FindObject("Settings"), nullptr);
}

}  // namespace
}  // namespace qd::test
