// The sprites and sounds the build paints and synthesises into the staged content folder: every
// agreed file is there, loads through the engine's loaders at its agreed size, and holds a real
// picture or a clean sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/image/PngFile.h"
#include "platform/widgets/Sprite.h"
#include "tools/sound/WavFile.h"

namespace qd {
namespace {

namespace fs = std::filesystem;

// The folder arrives as a macro from the build, so the tests read the staged output wherever the
// build put it, whatever the working directory.
const fs::path contentDir = QD_CONTENT_DIR;

// One expected picture: the file name without its ".png" ending, and its size in pixels.
struct SpriteCase {
  const char* name;
  int width;
  int height;
};

// A row is all a new picture needs to be checked for presence, size and visible content. Borders
// are not covered here: the border test keeps its own shorter lists.
const std::vector<SpriteCase> sprites = {
    {"button_blue", 256, 72},
    {"button_green", 256, 72},
    {"button_red", 256, 72},
    {"button_yellow", 256, 72},
    {"button_primary", 256, 72},
    {"button_secondary", 256, 72},
    {"panel", 128, 128},
    {"panel_light", 128, 128},
    {"panel_message", 128, 128},
    {"avatar_hero", 128, 128},
    {"avatar_slime", 128, 128},
    {"avatar_bat", 128, 128},
    {"avatar_spider", 128, 128},
    {"avatar_golem", 128, 128},
    {"avatar_wraith", 128, 128},
    {"avatar_knight", 128, 128},
    {"icon_coin", 64, 64},
    {"icon_heart", 64, 64},
    {"icon_settings", 64, 64},
    {"icon_close", 64, 64},
    {"icon_hand", 64, 64},
    {"icon_star", 64, 64},
    {"icon_lock", 64, 64},
    {"icon_check", 64, 64},
    {"icon_skull", 64, 64},
    {"icon_sword", 64, 64},
    {"icon_clock", 64, 64},
    {"icon_question", 64, 64},
    {"icon_sound", 64, 64},
    {"icon_music", 64, 64},
    {"icon_vibrate", 64, 64},
    {"icon_info", 64, 64},
    {"icon_warning", 64, 64},
    {"icon_error", 64, 64},
    {"banner_victory", 512, 128},
    {"banner_defeat", 512, 128},
    {"banner_level_complete", 512, 128},
    {"bar_back", 128, 32},
    {"bar_fill", 128, 32},
    {"circle", 128, 128},
    {"ring", 128, 128},
    {"joystick_base", 128, 128},
    {"joystick_knob", 128, 128},
    {"level_icon", 128, 128},
    {"level_icon_current", 128, 128},
    {"focus_frame", 128, 128},
    {"switch_on", 128, 64},
    {"switch_off", 128, 64},
    {"gradient_vertical", 64, 256},
    {"vignette", 256, 256},
};

// Builds the file stems without ".wav": 9 written out, 5 stems with three variants, 5 with two and
// 8 coins, 42 names in all. The two music pieces are among them, so the limits on length and
// loudness hold for them too.
std::vector<std::string> SoundNames() {
  std::vector<std::string> names = {"heart_pickup", "checkpoint",     "gate_open",    "level_complete", "game_over",
                                    "rank_up",      "countdown_tick", "music_combat", "music_world"};
  // Numbers start at 1 and carry no leading zero, so "click_" with 2 adds "click_1" and "click_2".
  const auto numbered = [&](const char* stem, int count) {
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
  };
  for (const char* stem : {"answer_right_", "answer_wrong_", "pot_break_", "monster_attack_", "monster_hurt_"})
    numbered(stem, 3);
  for (const char* stem : {"spikes_", "monster_death_", "hero_attack_", "hero_hurt_", "click_"}) numbered(stem, 2);
  numbered("coin_", 8);
  return names;
}

// A failed read is recorded and the function still returns, because the ASSERT macros can only be
// used in functions returning void. The caller then goes on with whatever the reader left in the
// value.
tools::WavFile ReadWav(const std::string& name) {
  tools::WavFile wav;
  std::string error;
  EXPECT_TRUE(tools::WavFile::Read(contentDir / "sounds" / (name + ".wav"), wav, error)) << error;
  return wav;
}

// Half the zero crossings per second between `from` and `to` seconds: the pitch of a lone tone.
double Pitch(const tools::WavFile& wav, double from, double to) {
  // Seconds become sample indexes: at 44100 samples a second, 0.15 to 0.3 is a stretch of about
  // 6615 samples. The end is cut to the sound's length, while the start is not, so the sound must
  // last longer than `from`.
  const auto first = static_cast<size_t>(from * wav.sampleRate);
  const auto last = std::min(wav.samples.size(), static_cast<size_t>(to * wav.sampleRate));
  int crossings = 0;
  // Each sample is compared with the one before it, hence the start at `first + 1`. Zero counts as
  // positive, so a wave that falls to zero and rises again adds no crossing.
  for (size_t i = first + 1; i < last; ++i)
    if ((wav.samples[i - 1] < 0) != (wav.samples[i] < 0)) ++crossings;
  // A tone crosses zero twice per period, which is where the half comes from. For example, 300
  // crossings over 6615 samples at 44100 give 300 * 0.5 * 44100 / 6615 = 1000 Hz.
  return crossings * 0.5 * wav.sampleRate / static_cast<double>(last - first);
}

TEST(GeneratedContent, EverySpriteLoadsAtItsSizeAndShowsSomething) {
  for (const SpriteCase& c : sprites) {
    SCOPED_TRACE(c.name);
    const fs::path file = contentDir / "sprites" / (std::string(c.name) + ".png");
    // ASSERT leaves the whole test, so the first missing file ends the loop and later rows go
    // unchecked in that run. A wrong size is only recorded and the loop carries on.
    ASSERT_TRUE(fs::exists(file));
    const auto sprite = Sprite::Load(file);
    // Exact comparison of floats works here because whole numbers this small have an exact float
    // value.
    EXPECT_EQ(sprite->pixelSize.x, static_cast<float>(c.width));
    EXPECT_EQ(sprite->pixelSize.y, static_cast<float>(c.height));
    PngFile::Picture image;
    std::string error;
    ASSERT_TRUE(PngFile::Read(file, image, error)) << error;
    size_t visible = 0;
    // Pixels are four bytes, red, green, blue and alpha, so starting at byte 3 in steps of 4
    // visits the alpha values alone.
    for (size_t i = 3; i < image.rgba.size(); i += 4) visible += image.rgba[i] > 0 ? 1 : 0;
    // Dividing by 4 gives the pixels and by 20 a twentieth of them. A 64 by 64 icon has 4096
    // pixels, so at least 205 must not be fully transparent.
    EXPECT_GT(visible, image.rgba.size() / 4 / 20) << "almost nothing painted";
  }
}

// The pictures the interface stretches carry borders that leave a middle to stretch; the rest
// have none.
TEST(GeneratedContent, StretchedSpritesCarryABorder) {
  const std::vector<std::string> sliced = {"button_blue", "button_primary", "panel",          "panel_message",
                                           "bar_back",    "bar_fill",       "banner_victory", "focus_frame"};
  for (const std::string& name : sliced) {
    SCOPED_TRACE(name);
    const auto sprite = Sprite::Load(contentDir / "sprites" / (name + ".png"));
    EXPECT_FALSE(sprite->border.IsZero());
    // Strictly less, so that at least some width, and below some height, remains between the
    // borders to be stretched.
    EXPECT_LT(sprite->border.left + sprite->border.right, sprite->pixelSize.x);
    EXPECT_LT(sprite->border.bottom + sprite->border.top, sprite->pixelSize.y);
  }
  for (const char* name : {"icon_coin", "avatar_hero", "circle"})
    EXPECT_TRUE(Sprite::Load(contentDir / "sprites" / (std::string(name) + ".png"))->border.IsZero()) << name;
}

TEST(GeneratedContent, EverySoundLoadsAndStaysBelowFullScale) {
  for (const std::string& name : SoundNames()) {
    SCOPED_TRACE(name);
    const fs::path file = contentDir / "sounds" / (name + ".wav");
    ASSERT_TRUE(fs::exists(file));
    const auto clip = AudioClip::Load(file);
    // The same file is read a second time with the sound tool's reader, which gives the raw
    // samples needed for the loudness checks and an independent length to hold against the clip's.
    const tools::WavFile wav = ReadWav(name);
    EXPECT_EQ(wav.sampleRate, 44100);
    // The tolerance of 0.0001 s is a little over 4 samples at 44100 a second.
    EXPECT_NEAR(clip->length, static_cast<double>(wav.samples.size()) / 44100.0, 1e-4);
    EXPECT_GT(clip->length, 0.02f);
    EXPECT_LT(clip->length, 10.0f);
    int16_t peak = 0;
    for (const int16_t v : wav.samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_LT(peak, 32767) << "clipped";
    // About 9% of full scale.
    EXPECT_GT(peak, 3000) << "nearly silent";
  }
}

// An equal-tempered semitone is a ratio of about 1.059. The limits 1.03 and 1.12 accept steps from
// roughly half a semitone to nearly two, which leaves room for the rough pitch measurement.
TEST(GeneratedContent, CoinChimesRiseAboutASemitoneEach) {
  double previous = 0;
  for (int i = 1; i <= 8; ++i) {
    // The ring-out, once the brighter partials have faded.
    const double pitch = Pitch(ReadWav("coin_" + std::to_string(i)), 0.15, 0.3);
    // The first coin has nothing to be compared with; `previous` is still 0 then, and the check
    // also avoids dividing by it.
    if (previous > 0) {
      EXPECT_GT(pitch / previous, 1.03) << "coin_" << i;
      EXPECT_LT(pitch / previous, 1.12) << "coin_" << i;
    }
    previous = pitch;
  }
}

TEST(GeneratedContent, MusicLoopsWithoutAJump) {
  for (const char* name : {"music_combat", "music_world"}) {
    SCOPED_TRACE(name);
    const tools::WavFile wav = ReadWav(name);
    // More than one second of sound. Stopping here on an empty read also protects `front()` and
    // `back()` below, which need at least one sample.
    ASSERT_GT(wav.samples.size(), 44100u);
    // The step from the last sample back to the first is no bigger than the music's own steps.
    int largestStep = 0;
    // The differences are computed as int, so two samples at opposite extremes cannot overflow.
    for (size_t i = 1; i < wav.samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep);
    // Accepts a loop of 7 to 9 seconds.
    EXPECT_NEAR(static_cast<double>(wav.samples.size()) / wav.sampleRate, 8.0, 1.0);
  }
}

}  // namespace
}  // namespace qd
