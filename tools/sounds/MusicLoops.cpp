/*
 * Composes two eight-second loops, rendering each group of instruments into its own looped buffer
 * and summing those buffers into a final mix. Separate buffers let a filter or echo act on one
 * part alone, such as the low-pass on the bass that leaves the drums bright. All the buffers share
 * one length, so Mix lines them up sample for sample. Each mix is soft-clipped and then scaled to
 * its final peak.
 */
#include "tools/sounds/MusicLoops.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qd::tools {

namespace {

using Wave = Oscillator::Wave;

constexpr float loopSeconds = 8.0f;

float N(float semitones) { return Oscillator::Note(semitones); }

SoundBuffer::Tone Note(float start, float held, float frequency, Wave wave, Envelope envelope, float gain,
                       float to = 0) {
  return SoundBuffer::Tone::Of(start, held, frequency, to, wave, envelope, gain);
}

SoundBuffer::Noise Hit(float start, float decay, float gain, float lowCut, float highCut, uint32_t seed) {
  return SoundBuffer::Noise::Of(start, 0, Envelope::Pluck(decay), gain, lowCut, highCut, 0, seed);
}

}  // namespace

SoundBuffer MusicLoops::Combat() {
  // Four bars of four beats at 0.5 s make exactly the 8 s of the loop; another tempo would need
  // another length or bar count.
  constexpr float beat = 0.5f;
  // Chord roots and tones per bar, in semitones above A4.
  const std::array<float, 4> roots = {-24, -28, -21, -26};
  // Each bar's bass root lies 24 semitones, two octaves, below the first tone of its chord here.
  const std::array<std::array<float, 3>, 4> chords = {{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};

  SoundBuffer drums(loopSeconds, true);
  // Counts up with each hit, so no two drum strokes share the same noise.
  uint32_t seed = 1;
  for (int bar = 0; bar < 4; ++bar) {
    const float at = static_cast<float>(bar) * 4 * beat;
    for (const float kick : {0.0f, 2.0f, 2.5f}) {
      // The fast drop from 150 to 42 Hz gives the thump; the short noise hit below adds the
      // attack.
      drums.Add(Note(at + kick * beat, 0, 150, Wave::Sine, Envelope::Pluck(0.2f), 0.9f, 42));
      drums.Add(Hit(at + kick * beat, 0.01f, 0.3f, 200, 4000, seed++));
    }
    // One extra kick at 7.875 s, a sixteenth before the loop starts again.
    if (bar == 3) drums.Add(Note(at + 3.75f * beat, 0, 150, Wave::Sine, Envelope::Pluck(0.15f), 0.6f, 42));
    for (const float snare : {1.0f, 3.0f}) {
      drums.Add(Hit(at + snare * beat, 0.14f, 0.55f, 400, 7000, seed++));
      drums.Add(Note(at + snare * beat, 0, 200, Wave::Triangle, Envelope::Pluck(0.07f), 0.35f, 150));
    }
    for (int eighth = 0; eighth < 8; ++eighth)
      drums.Add(Hit(at + static_cast<float>(eighth) * beat / 2, eighth % 2 == 0 ? 0.035f : 0.02f,
                    eighth % 2 == 0 ? 0.18f : 0.1f, 7000, 14000, seed++));
  }

  SoundBuffer bass(loopSeconds, true);
  for (int bar = 0; bar < 4; ++bar)
    for (int eighth = 0; eighth < 8; ++eighth) {
      const float at = static_cast<float>(bar) * 4 * beat + static_cast<float>(eighth) * beat / 2;
      // The fourth and the last eighth of a bar jump up an octave.
      const float octave = eighth == 3 || eighth == 7 ? 12.0f : 0.0f;
      bass.Add(Note(at, 0.16f, N(roots[static_cast<std::size_t>(bar)] + octave), Wave::Saw,
                    {0.005f, 0.12f, 0.5f, 0.05f}, 0.5f));
    }
  bass.LowPass(700);

  SoundBuffer arp(loopSeconds, true);
  for (int bar = 0; bar < 4; ++bar)
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      const float at = static_cast<float>(bar) * 4 * beat + static_cast<float>(sixteenth) * beat / 4;
      static constexpr int pattern[] = {0, 1, 2, 1};
      // Walks the chord up and back down, an octave higher in the second half: bar 0 plays 0, 3,
      // 7, 3 and later 12, 15, 19, 15.
      const float tone = chords[static_cast<std::size_t>(bar)][static_cast<std::size_t>(pattern[sixteenth % 4])] +
                         (sixteenth >= 8 ? 12.0f : 0.0f);
      arp.Add(Note(at, 0.05f, N(tone), Wave::Square, {0.003f, 0.06f, 0.3f, 0.05f}, 0.16f));
    }
  arp.LowPass(3500);
  // 0.375 s is three sixteenths, so the repeats land on the grid between the notes.
  arp.Echo(0.375f, 0.35f, 0.5f);

  SoundBuffer pad(loopSeconds, true);
  for (int bar = 0; bar < 4; ++bar) {
    std::vector<float> frequencies;
    for (const float t : chords[static_cast<std::size_t>(bar)]) {
      frequencies.push_back(N(t - 12));
      frequencies.push_back(N(t - 12) * 1.004f);  // a slight detune for width
    }
    // Six voices sound at once and the gain applies to each, hence the low value.
    pad.Chord(static_cast<float>(bar) * 4 * beat, 1.8f, frequencies, Wave::Saw, {0.15f, 0.3f, 0.7f, 0.3f}, 0.08f);
  }
  pad.LowPass(1200);
  pad.Reverb(0.6f, 0.4f);

  SoundBuffer mix(loopSeconds, true);
  mix.Mix(drums, 0.9f);
  mix.Mix(bass, 0.8f);
  mix.Mix(arp, 0.5f);
  mix.Mix(pad, 0.7f);
  // Clipping comes first, since it acts on the raw sum and lowers its peaks; scaling then sets the
  // exact peak. A fade at the ends, as Declick makes, would leave a dip at the seam.
  mix.SoftClip(0.85f);
  mix.Normalise(0.7f);
  return mix;
}

SoundBuffer MusicLoops::World() {
  // Two seconds a chord, in semitones above A4.
  const std::array<std::array<float, 4>, 4> chords = {
      {{-9, -5, -2, 2}, {-12, -9, -5, -2}, {-16, -12, -9, -5}, {-14, -10, -7, -5}}};
  const std::array<float, 4> roots = {-33, -36, -40, -38};

  SoundBuffer pad(loopSeconds, true);
  for (int bar = 0; bar < 4; ++bar) {
    const float at = static_cast<float>(bar) * 2.0f;
    std::vector<float> frequencies;
    for (const float t : chords[static_cast<std::size_t>(bar)]) frequencies.push_back(N(t));
    pad.Chord(at, 1.7f, frequencies, Wave::Triangle, {0.6f, 0.4f, 0.8f, 0.9f}, 0.12f);
    // Runs after the first chord is rendered, so only the sine layer is raised by half a percent.
    // Against the triangles it beats slowly: 440 and 442.2 Hz give about two swells a second.
    for (float& f : frequencies) f *= 1.005f;
    pad.Chord(at, 1.7f, frequencies, Wave::Sine, {0.8f, 0.4f, 0.8f, 0.9f}, 0.1f);
    pad.Add(Note(at, 1.6f, N(roots[static_cast<std::size_t>(bar)]), Wave::Sine, {0.3f, 0.5f, 0.8f, 0.6f}, 0.35f));
  }
  pad.LowPass(1800);

  // A few bell notes on the pentatonic scale: [time in s, semitones].
  static constexpr float bells[][2] = {{0.0f, 7}, {0.75f, 10}, {1.5f, 14}, {2.5f, 12},  {3.25f, 7},
                                       {4.0f, 3}, {4.75f, 7},  {5.5f, 5},  {6.25f, 10}, {7.0f, 2}};
  SoundBuffer melody(loopSeconds, true);
  for (const auto& bell : bells) {
    melody.Add(Note(bell[0], 0, N(bell[1]), Wave::Sine, Envelope::Pluck(0.9f), 0.3f));
    // A quiet octave above that fades sooner, so the strike is brighter than its tail.
    melody.Add(Note(bell[0], 0, N(bell[1] + 12), Wave::Sine, Envelope::Pluck(0.3f), 0.08f));
  }
  melody.Echo(0.5f, 0.35f, 0.4f);

  SoundBuffer mix(loopSeconds, true);
  mix.Mix(pad, 0.9f);
  mix.Mix(melody, 0.6f);
  // Applied to the sum, so pad and bells sound in the same room.
  mix.Reverb(0.8f, 0.45f);
  mix.SoftClip(0.85f);
  mix.Normalise(0.6f);
  return mix;
}

}  // namespace qd::tools
