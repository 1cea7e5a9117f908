// The synthesiser and its WAV files: envelopes, pitch, loops that wrap, no clipping, and headers
// that agree with the samples they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "tools/sound/SoundBuffer.h"
#include "tools/sound/WavFile.h"

namespace qd::tools {
namespace {

// Counts sign changes between neighbouring samples. Zero counts as positive, so a wave that
// touches zero on its way down is counted once, not twice.
int Crossings(const std::vector<float>& s) {
  int count = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
  return count;
}

TEST(Envelope, RisesHoldsAndReleases) {
  // Rise time, decay time, held level and release time. Level takes the time and how long the note
  // is held: held for 1 s, it rests at 0.5 and has faded out at 1 + 0.2 = 1.2 s.
  const Envelope e{0.01f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.Level(0, 1), 0.0f);
  EXPECT_FLOAT_EQ(e.Level(0.01f, 1), 1.0f);
  EXPECT_NEAR(e.Level(0.5f, 1), 0.5f, 1e-6f);
  EXPECT_NEAR(e.Level(1.0f, 1), 0.5f, 1e-6f);
  EXPECT_LT(e.Level(1.1f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.Level(1.2f, 1), 0.0f);
  EXPECT_FLOAT_EQ(e.Length(1), 1.2f);
  // A pluck rings out its decay even when let go at once.
  const Envelope pluck = Envelope::Pluck(0.2f);
  EXPECT_GT(pluck.Level(0.05f, 0), 0.3f);
  EXPECT_FLOAT_EQ(pluck.Level(pluck.Length(0), 0), 0.0f);
}

TEST(SoundBuffer, ToneHasItsPitchAndASweepMovesIt) {
  SoundBuffer steady(1.0f);
  SoundBuffer::Tone tone;
  tone.from = 441;
  tone.held = 1.0f;
  // No decay, full held level and no release, so the loudness stays flat and cannot disturb the
  // count.
  tone.envelope = {0.001f, 0, 1, 0};
  steady.Add(tone);
  // A wave changes sign twice per cycle, so 441 Hz gives 882 in one second; the 3 allows for the
  // two ends.
  EXPECT_NEAR(Crossings(steady.Samples()), 882, 3);

  SoundBuffer sweep(1.0f);
  tone.to = 882;
  sweep.Add(tone);
  const std::vector<float>& s = sweep.Samples();
  // Compares the first and last 4410 samples, a tenth of a second each at 44100 per second. The
  // pitch doubles over the tone, so a ratio above 1.5 leaves room for the sweep within each
  // window.
  const std::vector<float> early(s.begin(), s.begin() + 4410), late(s.end() - 4410, s.end());
  EXPECT_GT(Crossings(late), Crossings(early) * 3 / 2);
}

TEST(SoundBuffer, LoopedEchoWrapsTheEndIntoTheStart) {
  SoundBuffer loop(1.0f, true), once(1.0f);
  SoundBuffer::Tone click;
  click.start = 0.9f;
  click.held = 0.01f;
  click.envelope = {0.001f, 0, 1, 0.001f};
  loop.Add(click);
  once.Add(click);
  // The click at 0.9 s returns at 1.15 s, past the end of the one-second buffer. Wrapped, that is
  // 0.15 s, or sample 6615, inside the range searched below.
  loop.Echo(0.25f, 0.5f, 1.0f);
  once.Echo(0.25f, 0.5f, 1.0f);
  // The echo lands 0.15 s into the next time round.
  const auto around = [](const SoundBuffer& b) {
    float peak = 0;
    for (size_t i = 6000; i < 7500; ++i) peak = std::max(peak, std::abs(b.Samples()[i]));
    return peak;
  };
  EXPECT_GT(around(loop), 0.1f);
  // Exactly zero, since without looping nothing is ever written there.
  EXPECT_EQ(around(once), 0.0f);
}

TEST(SoundBuffer, SoftClipKeepsLoudChordsBelowFullScale) {
  SoundBuffer s(0.2f);
  s.Chord(0, 0.2f, {220, 277, 330, 440}, Oscillator::Wave::Square, Envelope::Pad(0.001f, 0.0f), 0.6f);
  // The chord must first be too loud, or the check after SoftClip would prove nothing.
  ASSERT_GT(s.Peak(), 1.0f);
  s.SoftClip();
  EXPECT_LT(s.Peak(), 1.0f);
  s.Normalise(0.5f);
  EXPECT_NEAR(s.Peak(), 0.5f, 1e-6f);
}

TEST(WavFile, HeaderAgreesWithTheSamples) {
  test::TempFolder folder;
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 0.25f, 0.0f};
  const WavFile wav = WavFile::FromFloats(samples, 44100);
  ASSERT_EQ(wav.samples.size(), samples.size());
  EXPECT_EQ(wav.samples[3], 32767);
  // Clamping is symmetric: the lowest value is -32767, not the -32768 that 16 bits allow.
  EXPECT_EQ(wav.samples[4], -32767);
  const auto file = folder.path / "t.wav";
  std::string error;
  ASSERT_TRUE(wav.Write(file, error)) << error;

  std::ifstream in(file, std::ios::binary);
  // The extra brackets around the first argument keep this from being read as a function
  // declaration.
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
  const auto le32 = [&](size_t at) {
    // The bytes are unsigned, so values above 127 do not spread sign bits into the sum.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
  };
  // The size field leaves out itself and the four bytes before it: 58 - 8 = 50 for seven samples.
  EXPECT_EQ(static_cast<size_t>(le32(4)), bytes.size() - 8);
  EXPECT_EQ(static_cast<size_t>(le32(40)), samples.size() * 2);
  EXPECT_EQ(le32(28), 88200);  // bytes per second

  EXPECT_NEAR(AudioClip::Load(file)->length, static_cast<float>(samples.size()) / 44100.0f, 1e-7f);
  WavFile back;
  ASSERT_TRUE(WavFile::Read(file, back, error)) << error;
  EXPECT_EQ(back.samples, wav.samples);
}

TEST(WavFile, ReadNamesTheFileOfABrokenHeader) {
  test::TempFolder folder;
  const auto file = folder.path / "broken.wav";
  // The opening marks are right, but the file ends before any format or sample data.
  std::ofstream(file, std::ios::binary) << "RIFF0000WAVEjunk";
  WavFile wav;
  std::string error;
  EXPECT_FALSE(WavFile::Read(file, wav, error));
  EXPECT_NE(error.find("broken.wav"), std::string::npos);
}

}  // namespace
}  // namespace qd::tools
