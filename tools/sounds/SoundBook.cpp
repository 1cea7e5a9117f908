/*
 * Holds the recipes for the game's generated sounds and returns them in one map keyed by file
 * name. A typical recipe sizes a one-shot buffer, layers tones, noise and Chime notes in it, adds
 * filtering or ambience and ends in Finished, which sets the level and fades the ends. Numbered
 * recipes take a variant or step counted from 1, which shifts pitch, timing or noise seed so that
 * the files differ. The two music entries come from MusicLoops and bypass Finished. Nothing is
 * rendered until a recipe is called.
 */
#include "tools/sounds/SoundBook.h"

#include <string>
#include <vector>

#include "tools/sounds/MusicLoops.h"

namespace qd::tools {

namespace {

using Wave = Oscillator::Wave;
using Tone = SoundBuffer::Tone;
using Noise = SoundBuffer::Noise;

// Semitones above A4.
float N(float semitones) { return Oscillator::Note(semitones); }

// A bell-like note: a fundamental and two quieter, faster-fading partials.
void Chime(SoundBuffer& s, float start, float frequency, float gain, float decay = 0.35f) {
  s.Add(Tone::Of(start, 0, frequency, 0, Wave::Sine, Envelope::Pluck(decay), gain));
  s.Add(Tone::Of(start, 0, frequency * 2.0f, 0, Wave::Sine, Envelope::Pluck(decay * 0.5f), gain * 0.35f));
  // 3.01 instead of 3 puts the partial slightly out of tune, as in struck metal: 440 Hz gives
  // 1324.4, not 1320.
  s.Add(Tone::Of(start, 0, frequency * 3.01f, 0, Wave::Sine, Envelope::Pluck(decay * 0.25f), gain * 0.15f));
}

// The order matters. Once scaled to a peak below 0.9, the sound would pass SoftClip unchanged, so
// clipping goes first. Declick only turns samples down, so it cannot push the result above `peak`.
SoundBuffer Finished(SoundBuffer s, float peak = 0.85f) {
  s.SoftClip(0.9f);
  s.Normalise(peak);
  s.Declick();
  return s;
}

SoundBuffer AnswerRight(int variant) {
  // Major arpeggios climbing to the octave, each variant in its own key and shape.
  static const std::vector<std::vector<float>> melodies = {{3, 7, 10, 15}, {5, 9, 12, 17, 21}, {-2, 2, 5, 10, 14}};
  // The variant must be 1..3, one for each melody; the count registered in All has to match.
  const std::vector<float>& notes = melodies[static_cast<size_t>(variant - 1)];
  // Grows with the melody and leaves room for the last note and echoes: four notes give 1.03 s,
  // five give 1.1 s.
  SoundBuffer s(0.15f + 0.07f * static_cast<float>(notes.size()) + 0.6f);
  for (size_t i = 0; i < notes.size(); ++i) {
    const float t = 0.07f * static_cast<float>(i);
    const bool last = i + 1 == notes.size();
    // The last note is held longer and fades more slowly, so the phrase comes to rest on it.
    s.Add(Tone::Of(t, last ? 0.18f : 0.04f, N(notes[i]), 0, Wave::Triangle, {0.004f, 0.12f, 0.4f, last ? 0.35f : 0.12f},
                   0.45f));
    Chime(s, t, N(notes[i] + 12), 0.12f, 0.2f);
  }
  // Echo runs before the reverb, so its repeats are also spread by the room.
  s.Echo(0.11f, 0.3f, 0.35f);
  s.Reverb(0.4f, 0.2f);
  return Finished(std::move(s));
}

SoundBuffer AnswerWrong(int variant) {
  // Two (or three) low buzzes that sag in pitch.
  const float base = 98.0f + 8.0f * static_cast<float>(variant);
  const int pulses = variant == 3 ? 3 : 2;
  // Pulses start every 0.19 s, and the extra 0.35 s lets the last one fade: two pulses take 0.75
  // s, three take 0.95 s.
  SoundBuffer s(0.2f * static_cast<float>(pulses) + 0.35f);
  for (int i = 0; i < pulses; ++i) {
    const float t = 0.19f * static_cast<float>(i);
    // The last pulse starts 6 percent lower: variant 1 goes from 106 to about 99.6 Hz.
    const float from = base * (i == pulses - 1 ? 0.94f : 1.0f);
    s.Add(Tone::Of(t, 0.12f, from, from * 0.8f, Wave::Saw, {0.005f, 0.05f, 0.8f, 0.06f}, 0.45f, 0.3f));
    // Starts just above the saw and ends just below it, so the two rub against each other.
    s.Add(Tone::Of(t, 0.12f, from * 1.01f, from * 0.79f, Wave::Square, {0.005f, 0.05f, 0.8f, 0.06f}, 0.3f));
  }
  s.LowPass(1800);
  return Finished(std::move(s), 0.8f);
}

SoundBuffer Coin(int step) {
  // The classic two-step ding, a semitone higher each time.
  const float base = N(14.0f + static_cast<float>(step - 1));
  SoundBuffer s(0.45f);
  Chime(s, 0, base, 0.35f, 0.08f);
  // 1.4983 is 2 to the power 7/12, so the second note is a fifth above the first.
  Chime(s, 0.06f, base * 1.4983f, 0.5f, 0.3f);
  s.Echo(0.07f, 0.2f, 0.2f);
  return Finished(std::move(s), 0.75f);
}

SoundBuffer PotBreak(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.6f);
  // The clay knock, then the crash and falling shards.
  s.Add(Tone::Of(0, 0.01f, 210 + 25 * v, 80, Wave::Sine, Envelope::Pluck(0.09f), 0.8f));
  // A higher, shorter layer that sharpens the knock.
  s.Add(Tone::Of(0, 0.01f, 420 + 40 * v, 200, Wave::Triangle, Envelope::Pluck(0.05f), 0.3f));
  s.Add(Noise::Of(0.005f, 0.02f, {0.001f, 0.12f, 0.2f, 0.15f}, 0.9f, 300, 7000, 1200,
                  10 + static_cast<uint32_t>(variant)));
  for (int i = 0; i < 5; ++i) {
    // Odd shards are shifted by the variant, so the rhythm is uneven and differs between files: in
    // variant 2 the second shard falls at 0.08 + 0.055 + 0.026 = 0.161 s.
    const float t = 0.08f + 0.055f * static_cast<float>(i) + 0.013f * v * static_cast<float>(i % 2);
    // Later shards are quieter, from 0.35 down to 0.15. The seed step of 7 exceeds the five
    // shards, so variants share no seed: 107 to 111, then 114 to 118.
    s.Add(Noise::Of(t, 0.005f, Envelope::Pluck(0.025f), 0.35f - 0.05f * static_cast<float>(i), 1500, 9000, 0,
                    100 + static_cast<uint32_t>(i + variant * 7)));
  }
  s.Reverb(0.2f, 0.15f);
  return Finished(std::move(s));
}

SoundBuffer Spikes(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.55f);
  // A metal scrape: bright noise sliding up, with inharmonic ringing partials.
  s.Add(Noise::Of(0, 0.16f, {0.02f, 0.05f, 0.7f, 0.12f}, 0.6f, 1800, 4000, 11000, 30 + static_cast<uint32_t>(variant)));
  // The ratios are not whole numbers, so the ear hears metal instead of one pitch. Dividing the
  // decay by the ratio makes high partials fade first: 0.3 s for the lowest, about 0.11 s for the
  // highest.
  for (const float partial : {1.0f, 1.41f, 1.83f, 2.62f})
    s.Add(
        Tone::Of(0.03f, 0.0f, 1650 * partial * (1 + 0.06f * v), 0, Wave::Sine, Envelope::Pluck(0.3f / partial), 0.16f));
  s.Add(Tone::Of(0, 0.02f, 300, 120, Wave::Triangle, Envelope::Pluck(0.06f), 0.35f));
  s.Reverb(0.3f, 0.2f);
  return Finished(std::move(s), 0.8f);
}

SoundBuffer MonsterAttack(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.6f);
  // A growl rising into the lunge, and the whoosh of the swipe.
  const float base = 70 + 14 * v;
  // Variant 1 rises from 84 to 134.4 Hz, with a wobble of 0.8 semitones.
  s.Add(Tone::Of(0, 0.22f, base, base * 1.6f, Wave::Saw, {0.03f, 0.1f, 0.8f, 0.15f}, 0.5f, 0.8f));
  s.Add(Tone::Of(0, 0.22f, base * 1.5f, base * 2.2f, Wave::Square, {0.03f, 0.1f, 0.7f, 0.15f}, 0.2f, 0.8f));
  s.Add(Noise::Of(0, 0.2f, {0.04f, 0.1f, 0.6f, 0.15f}, 0.35f, 100, 900, 400, 40 + static_cast<uint32_t>(variant)));
  // Starts at 0.16 s, while the growl is still held, so the swipe grows out of it.
  s.Add(
      Noise::Of(0.16f, 0.06f, {0.03f, 0.05f, 0.6f, 0.12f}, 0.5f, 600, 1500, 6000, 50 + static_cast<uint32_t>(variant)));
  // Filters the growl and the whoosh together, so both lose their harsh top.
  s.LowPass(3500);
  return Finished(std::move(s));
}

SoundBuffer MonsterHurt(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.4f);
  // A squeal that drops, over a body thump.
  s.Add(Tone::Of(0.01f, 0.08f, 520 + 70 * v, 260 + 30 * v, Wave::Square, {0.005f, 0.05f, 0.7f, 0.1f}, 0.35f, 1.2f));
  // The thump is the same in each variant; only the squeal's pitch and the noise seed change.
  s.Add(Tone::Of(0, 0.02f, 150, 60, Wave::Sine, Envelope::Pluck(0.1f), 0.8f));
  s.Add(Noise::Of(0, 0.01f, Envelope::Pluck(0.06f), 0.5f, 200, 3000, 800, 60 + static_cast<uint32_t>(variant)));
  s.LowPass(4000);
  return Finished(std::move(s));
}

SoundBuffer MonsterDeath(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(1.2f);
  // A long falling wail, then a poof of dust.
  s.Add(Tone::Of(0, 0.45f, 420 + 60 * v, 55, Wave::Saw, {0.02f, 0.2f, 0.7f, 0.3f}, 0.4f, 0.6f));
  // Starts at 1.5 times the wail's pitch, a fifth above: 720 over 480 Hz in variant 1.
  s.Add(Tone::Of(0, 0.45f, 630 + 90 * v, 80, Wave::Triangle, {0.02f, 0.2f, 0.6f, 0.3f}, 0.25f, 0.6f));
  s.Add(Noise::Of(0.55f, 0.05f, {0.01f, 0.2f, 0.3f, 0.3f}, 0.6f, 150, 3000, 500, 70 + static_cast<uint32_t>(variant)));
  Chime(s, 0.6f, N(10 + 3 * v), 0.15f, 0.4f);
  // The echo comes after the filter, so its repeats are as dull as the wail.
  s.LowPass(5000);
  s.Echo(0.12f, 0.3f, 0.3f);
  return Finished(std::move(s));
}

SoundBuffer HeroAttack(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.4f);
  // A sword swish and a light metallic ting.
  s.Add(Noise::Of(0, 0.08f, {0.03f, 0.04f, 0.6f, 0.1f}, 0.8f, 500, 1200, 7000 + 1500 * v,
                  80 + static_cast<uint32_t>(variant)));
  // The ting enters at 0.09 s, just after the held part of the swish ends at 0.08 s.
  s.Add(Tone::Of(0.09f, 0, 2400 + 300 * v, 0, Wave::Sine, Envelope::Pluck(0.12f), 0.18f));
  s.Add(Tone::Of(0.09f, 0, 3710 + 420 * v, 0, Wave::Sine, Envelope::Pluck(0.07f), 0.1f));
  return Finished(std::move(s), 0.8f);
}

SoundBuffer HeroHurt(int variant) {
  const auto v = static_cast<float>(variant);
  SoundBuffer s(0.45f);
  // An "oof": a quick falling voice-like tone over a thump.
  s.Add(Tone::Of(0, 0.08f, 300 + 40 * v, 170 + 20 * v, Wave::Triangle, {0.01f, 0.05f, 0.7f, 0.12f}, 0.5f, 0.5f));
  // Exactly twice the first tone at both ends of the sweep, so the two glide together and fuse
  // into one voice.
  s.Add(Tone::Of(0, 0.08f, 600 + 80 * v, 340 + 40 * v, Wave::Sine, {0.01f, 0.05f, 0.5f, 0.12f}, 0.15f));
  s.Add(Tone::Of(0, 0.01f, 120, 50, Wave::Sine, Envelope::Pluck(0.12f), 0.7f));
  s.Add(Noise::Of(0, 0.01f, Envelope::Pluck(0.05f), 0.4f, 100, 2500, 600, 90 + static_cast<uint32_t>(variant)));
  return Finished(std::move(s));
}

SoundBuffer HeartPickup() {
  SoundBuffer s(0.9f);
  const float notes[] = {15, 19, 22, 27};
  // A major arpeggio up to the octave. Notes start 0.055 s apart and are still ringing when the
  // next begins.
  for (int i = 0; i < 4; ++i) Chime(s, 0.055f * static_cast<float>(i), N(notes[i]), 0.35f, 0.25f);
  // Glides up one octave, from 3 to 15 semitones, beneath the chimes and ends on the pitch of the
  // first.
  s.Add(Tone::Of(0, 0.15f, N(3), N(15), Wave::Triangle, {0.01f, 0.1f, 0.5f, 0.1f}, 0.2f));
  s.Echo(0.09f, 0.35f, 0.4f);
  s.Reverb(0.5f, 0.25f);
  return Finished(std::move(s));
}

SoundBuffer Checkpoint() {
  SoundBuffer s(1.4f);
  Chime(s, 0, N(10), 0.45f, 0.6f);
  // Seven semitones above the first chime, a rising fifth.
  Chime(s, 0.16f, N(17), 0.45f, 0.8f);
  // Sits an octave below the second chime and starts with it.
  s.Add(Tone::Of(0.16f, 0.25f, N(5), 0, Wave::Triangle, Envelope::Pad(0.05f, 0.4f), 0.15f));
  s.Reverb(0.7f, 0.35f);
  return Finished(std::move(s));
}

SoundBuffer GateOpen() {
  SoundBuffer s(1.6f);
  // Rumbling stone, a creaking mechanism and a clunk when it stops.
  s.Add(Noise::Of(0, 1.0f, {0.15f, 0.2f, 0.8f, 0.3f}, 0.8f, 30, 350, 250, 7));
  s.Add(Tone::Of(0.05f, 0.9f, 62, 95, Wave::Saw, {0.1f, 0.2f, 0.6f, 0.2f}, 0.3f, 1.5f));
  // The clunk waits until 1.25 s, after the held parts of rumble and creak have ended.
  s.Add(Tone::Of(1.25f, 0.01f, 110, 45, Wave::Sine, Envelope::Pluck(0.15f), 0.9f));
  s.Add(Noise::Of(1.25f, 0.01f, Envelope::Pluck(0.1f), 0.5f, 80, 2000, 400, 8));
  s.LowPass(2500);
  s.Reverb(0.5f, 0.2f);
  return Finished(std::move(s));
}

SoundBuffer LevelComplete() {
  SoundBuffer s(2.2f);
  // A little fanfare: pick-up notes and a held major chord.
  const float melody[][3] = {{0.0f, 3, 0.08f}, {0.12f, 7, 0.08f}, {0.24f, 10, 0.08f}, {0.36f, 15, 0.5f}};
  // Each row is the start in seconds, the semitones and the held time in seconds.
  for (const auto& note : melody) {
    // Only the final note is held over 0.3 s, so it alone gets vibrato.
    s.Add(Tone::Of(note[0], note[2], N(note[1]), 0, Wave::Square, {0.01f, 0.08f, 0.6f, 0.2f}, 0.22f,
                   note[2] > 0.3f ? 0.15f : 0));
    s.Add(Tone::Of(note[0], note[2], N(note[1]), 0, Wave::Triangle, {0.01f, 0.08f, 0.7f, 0.2f}, 0.3f));
  }
  // Enters at 0.36 s with the final melody note, whose pitch is also its top voice.
  s.Chord(0.36f, 0.6f, {N(-9), N(-5), N(-2), N(3)}, Wave::Triangle, Envelope::Pad(0.04f, 0.6f), 0.18f);
  // Sparkle over the held chord, cycling through 22, 25, 28, 22 and 25 semitones.
  for (int i = 0; i < 5; ++i)
    Chime(s, 0.4f + 0.07f * static_cast<float>(i), N(22.0f + 3.0f * static_cast<float>(i % 3)), 0.08f, 0.3f);
  s.Reverb(0.6f, 0.3f);
  return Finished(std::move(s));
}

SoundBuffer GameOver() {
  SoundBuffer s(2.2f);
  // Falling semitones, the last one drooping with a wobble.
  const float notes[] = {-2, -3, -4};
  // The steps fall at 0, 0.3 and 0.6 s; the drooping note below takes the next place at 0.9 s.
  for (int i = 0; i < 3; ++i)
    s.Add(
        Tone::Of(0.3f * static_cast<float>(i), 0.2f, N(notes[i]), 0, Wave::Triangle, {0.02f, 0.1f, 0.7f, 0.1f}, 0.45f));
  s.Add(Tone::Of(0.9f, 0.7f, N(-5), N(-7), Wave::Triangle, {0.02f, 0.1f, 0.7f, 0.4f}, 0.45f, 0.5f));
  // Doubles the droop an octave lower, without the wobble.
  s.Add(Tone::Of(0.9f, 0.7f, N(-17), N(-19), Wave::Sine, {0.02f, 0.1f, 0.7f, 0.4f}, 0.4f));
  s.Reverb(0.5f, 0.25f);
  return Finished(std::move(s));
}

SoundBuffer RankUp() {
  SoundBuffer s(1.6f);
  s.Add(Tone::Of(0, 0.3f, N(-9), N(15), Wave::Saw, {0.02f, 0.1f, 0.6f, 0.15f}, 0.15f));
  // Runs while the buffer holds nothing but the sweep, so the saw is softened and the chimes added
  // afterwards stay bright. Moving it down would dull them too.
  s.LowPass(3000);
  const float notes[] = {3, 7, 10, 14, 15, 19};
  for (int i = 0; i < 6; ++i) Chime(s, 0.3f + 0.06f * static_cast<float>(i), N(notes[i] + 12), 0.3f, 0.3f);
  s.Chord(0.45f, 0.4f, {N(3), N(7), N(10), N(14)}, Wave::Triangle, Envelope::Pad(0.03f, 0.5f), 0.12f);
  s.Echo(0.1f, 0.3f, 0.3f);
  s.Reverb(0.5f, 0.25f);
  return Finished(std::move(s));
}

SoundBuffer CountdownTick() {
  SoundBuffer s(0.12f);
  // A wood block.
  s.Add(Tone::Of(0, 0, 1180, 1000, Wave::Sine, Envelope::Pluck(0.03f), 0.7f));
  // Not a whole multiple of the main tone, which gives the knock its wooden character.
  s.Add(Tone::Of(0, 0, 2750, 0, Wave::Sine, Envelope::Pluck(0.012f), 0.25f));
  s.Add(Noise::Of(0, 0.002f, Envelope::Pluck(0.006f), 0.4f, 1000, 6000, 0, 3));
  return Finished(std::move(s), 0.7f);
}

SoundBuffer Click(int variant) {
  SoundBuffer s(0.08f);
  // Variant 1 is a high, short tick with a trace of noise; the other is lower, longer and purely
  // tonal.
  if (variant == 1) {
    s.Add(Tone::Of(0, 0, 1900, 1300, Wave::Sine, Envelope::Pluck(0.018f), 0.6f));
    s.Add(Noise::Of(0, 0.001f, Envelope::Pluck(0.004f), 0.3f, 2000, 9000, 0, 4));
  } else {
    s.Add(Tone::Of(0, 0, 760, 420, Wave::Sine, Envelope::Pluck(0.03f), 0.7f));
    // Keeps to exactly twice the main sweep, adding an octave edge that fades sooner.
    s.Add(Tone::Of(0, 0, 1520, 840, Wave::Triangle, Envelope::Pluck(0.012f), 0.15f));
  }
  return Finished(std::move(s), 0.6f);
}

}  // namespace

const std::map<std::string, SoundBook::Recipe>& SoundBook::All() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::map<std::string, Recipe> recipes = [] {
    std::map<std::string, Recipe> r;
    const auto numbered = [&r](const std::string& stem, int count, SoundBuffer (*make)(int)) {
      // Captures by value, because `make` and `i` are gone by the time the recipe is called. A
      // count of 8 for "coin_" gives coin_1.wav to coin_8.wav.
      for (int i = 1; i <= count; ++i) r[stem + std::to_string(i) + ".wav"] = [make, i] { return make(i); };
    };
    numbered("answer_right_", 3, AnswerRight);
    numbered("answer_wrong_", 3, AnswerWrong);
    numbered("coin_", 8, Coin);
    numbered("pot_break_", 3, PotBreak);
    numbered("spikes_", 2, Spikes);
    numbered("monster_attack_", 3, MonsterAttack);
    numbered("monster_hurt_", 3, MonsterHurt);
    numbered("monster_death_", 2, MonsterDeath);
    numbered("hero_attack_", 2, HeroAttack);
    numbered("hero_hurt_", 2, HeroHurt);
    numbered("click_", 2, Click);
    r["heart_pickup.wav"] = HeartPickup;
    r["checkpoint.wav"] = Checkpoint;
    r["gate_open.wav"] = GateOpen;
    r["level_complete.wav"] = LevelComplete;
    r["game_over.wav"] = GameOver;
    r["rank_up.wav"] = RankUp;
    r["countdown_tick.wav"] = CountdownTick;
    // Stored as they are: the fades in Finished would be heard at each repeat of a loop.
    r["music_combat.wav"] = MusicLoops::Combat;
    r["music_world.wav"] = MusicLoops::World;
    return r;
  }();
  return recipes;
}

}  // namespace qd::tools
