/*
 * Checks what an audio source reports about its playing, without listening to sound: a log of
 * plays with their volumes, and a playing flag that follows the clip's length in unscaled time.
 * Clips are mostly made in memory from a name and a length, and the last test reads lengths from
 * small WAV files it writes itself. The listener volume and the recording switch are static, so
 * tests that change them have to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace qd::test {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    AudioListener::volume = 1;
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  }
  // Restores the volume shared by all sources, so that a test which mutes the listener does not
  // affect tests outside this fixture.
  ~AudioSourceTest() override { AudioListener::volume = 1; }

  World world;
  AudioSource* source = nullptr;
  std::unique_ptr<AudioClip> music = AudioClip::Named("sounds/music.wav", 2.0f);
  std::unique_ptr<AudioClip> click = AudioClip::Named("sounds/click.wav", 0.1f);
};

TEST_F(AudioSourceTest, RecordsWhatItPlaysAtWhatVolume) {
  source->clip = music.get();
  source->volume = 0.5f;
  source->Play();
  AudioListener::volume = 0;
  // The logged volume is the source's times the call's, 0.5 * 0.5 = 0.25. The listener's volume is
  // logged beside it and not multiplied in, so a muted play still shows how loud it was meant to
  // be. The null clip below adds no entry, which keeps the count at 2.
  source->PlayOneShot(click.get(), 0.5f);
  source->PlayOneShot(nullptr);
  const auto& played = source->PlayedLog();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "sounds/music.wav");
  EXPECT_FALSE(played[0].oneShot);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[0].listenerVolume, 1);
  EXPECT_EQ(played[1].clip, "sounds/click.wav");
  EXPECT_TRUE(played[1].oneShot);
  EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(played[1].listenerVolume, 0);
}

TEST_F(AudioSourceTest, KeepsNoRecordUnlessAsked) {
  AudioSource::recordPlays = false;
  source->clip = music.get();
  for (int i = 0; i < 1000; ++i) source->PlayOneShot(click.get());
  source->Play();
  // Switched back before the checks, since the flag is static and would otherwise stay off for
  // later tests.
  AudioSource::recordPlays = true;
  EXPECT_TRUE(source->PlayedLog().empty());
  EXPECT_TRUE(source->IsPlaying()) << "playing does not depend on the record";
}

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTime) {
  source->clip = music.get();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  world.time.timeScale = 0;  // sounds go on while the game is paused
  // The clip lasts 2 s, or 120 frames. After 119 it still plays and one more ends it, although
  // scaled time stands still.
  Step(world, 119);
  EXPECT_TRUE(source->IsPlaying());
  Step(world, 1);
  EXPECT_FALSE(source->IsPlaying());
  source->loop = true;
  source->Play();
  // 300 frames are 5 s, well past the 2 s clip, so only looping can keep it playing.
  Step(world, 300);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceWake, PlaysItsClipOnAwakeWhenAsked) {
  World world;
  auto clip = AudioClip::Named("sounds/loop.wav", 1);
  // Awake is held back until FinishBuild, which leaves time to set the clip and playOnAwake first.
  // Outside a build it would run inside AddComponent, before either was set. The second source
  // leaves playOnAwake at its default and plays.
  world.BeginBuild();
  Object* quiet = world.CreateObject("Quiet");
  auto* silent = quiet->AddComponent<AudioSource>();
  silent->clip = clip.get();
  silent->playOnAwake = false;
  Object* loud = world.CreateObject("Loud");
  auto* playing = loud->AddComponent<AudioSource>();
  playing->clip = clip.get();
  world.FinishBuild({quiet, loud});
  EXPECT_TRUE(silent->PlayedLog().empty());
  EXPECT_EQ(playing->PlayedLog().size(), 1u);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  // Binary mode keeps the bytes as given on platforms that translate line ends.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds just the header of a WAV file. dataBytes is the size that the data chunk claims; no
// samples follow it. Without withData the bytes stop after the format chunk.
std::vector<unsigned char> Wav(uint32_t byteRate, uint32_t dataBytes, bool withData = true) {
  auto le32 = [](std::vector<unsigned char>& v, uint32_t x) {
    // Lowest byte first, as WAV requires: 16 becomes 16, 0, 0, 0.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
  };
  std::vector<unsigned char> v{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  le32(v, 16);
  const unsigned char fmt[] = {1, 0, 1, 0};  // PCM, mono
  v.insert(v.end(), fmt, fmt + 4);
  le32(v, byteRate / 2);  // sample rate
  le32(v, byteRate);
  const unsigned char tail[] = {2, 0, 16, 0};
  v.insert(v.end(), tail, tail + 4);
  if (withData) {
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    le32(v, dataBytes);
  }
  return v;
}

TEST(AudioClipLoad, ReadsTheLengthFromTheWavHeaderAndNamesABrokenFile) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "qd-audio-clip";
  std::filesystem::create_directories(folder);
  // 44100 data bytes at 88200 bytes per second make 0.5 s.
  WriteBytes(folder / "half.wav", Wav(88200, 44100));
  EXPECT_FLOAT_EQ(AudioClip::Load(folder / "half.wav")->length, 0.5f);
  WriteBytes(folder / "cut.wav", Wav(88200, 44100, false));
  // This one fails at its first four bytes, whereas cut.wav starts correctly and lacks the data
  // chunk. Both errors must name the file and mention a byte.
  WriteBytes(folder / "noise.wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0});
  for (const char* name : {"cut.wav", "noise.wav"}) {
    SCOPED_TRACE(name);
    try {
      AudioClip::Load(folder / name);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("byte"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qd::test
