/*
 * Renders tones and filtered noise into one vector of float samples, then reshapes that vector in
 * place with effects. Both Add overloads turn a start time into a sample index and hand their
 * values to Accumulate, which sums them in, wrapping round on a loop and dropping what lies
 * outside a one-shot sound. Echo, Reverb and LowPass run through Process, while SoftClip,
 * Normalise and Declick work on the samples directly. An effect touches only what has been added
 * before it, so the order of calls shapes the result.
 */
#include "tools/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace qd::tools {

namespace {

constexpr double twoPi = 6.283185307179586;

// One-pole smoothing coefficient for a corner at `cutoff` Hz.
float OnePole(float cutoff) { return 1.0f - static_cast<float>(std::exp(-twoPi * cutoff / SoundBuffer::sampleRate)); }

// Xorshift noise: the same seed gives the same sequence, so a sound comes out alike on each run.
// The multiplication spreads neighbouring seeds apart, and the added 1 keeps seed 0 off the
// all-zero state, which the shifts could not leave.
class Random {
 public:
  explicit Random(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  // -1..1.
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state;
};

}  // namespace

// Rounds to the nearest sample, so 0.12 s gives 5292. A negative length gives an empty buffer.
SoundBuffer::SoundBuffer(float seconds, bool looped)
    : samples(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate + 0.5f), 0.0f), looped(looped) {}

void SoundBuffer::Accumulate(int64_t index, float value) {
  const auto size = static_cast<int64_t>(samples.size());
  if (size == 0) return;
  // The remainder of a negative index is negative in C++, hence the second step: -1 in a loop of
  // 100 becomes (-1 + 100) % 100 = 99.
  if (looped) index = ((index % size) + size) % size;
  if (index < 0 || index >= size) return;
  samples[static_cast<size_t>(index)] += value;
}

void SoundBuffer::Add(const Tone& tone) {
  const float length = tone.envelope.Length(tone.held);
  const auto first = static_cast<int64_t>(std::lround(tone.start * sampleRate));
  const auto count = static_cast<int64_t>(length * sampleRate);
  const float to = tone.to > 0 ? tone.to : tone.from;
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    // Equal times give equal pitch ratios: 150 to 42 Hz passes about 79 Hz halfway, not 96.
    float frequency = tone.from * std::pow(to / tone.from, t / length);
    if (tone.vibrato != 0)
      frequency *= std::pow(2.0f, tone.vibrato * std::sin(static_cast<float>(twoPi) * 5.5f * t) / 12.0f);
    // Summing the phase step by step keeps the wave continuous while the frequency moves;
    // frequency times time would jump in phase.
    phase += frequency / sampleRate;
    Accumulate(first + i, Oscillator::Sample(tone.wave, phase) * tone.envelope.Level(t, tone.held) * tone.gain);
  }
}

void SoundBuffer::Add(const Noise& noise) {
  Random random(noise.seed);
  const float length = noise.envelope.Length(noise.held);
  const auto first = static_cast<int64_t>(std::lround(noise.start * sampleRate));
  const auto count = static_cast<int64_t>(length * sampleRate);
  const float highPass = OnePole(noise.lowCut);
  const float endCut = noise.highCutEnd > 0 ? noise.highCutEnd : noise.highCut;
  float low = 0, lower = 0, slow = 0;
  for (int64_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / sampleRate;
    const float cutoff = noise.highCut * std::pow(endCut / noise.highCut, t / length);
    const float k = OnePole(cutoff);
    // Two low-pass poles for a steeper top, then subtract a slow one for the high-pass.
    low += k * (random.Next() - low);
    lower += k * (low - lower);
    slow += highPass * (lower - slow);
    Accumulate(first + i, (lower - slow) * noise.envelope.Level(t, noise.held) * noise.gain);
  }
}

void SoundBuffer::Chord(float start, float held, const std::vector<float>& frequencies, Oscillator::Wave wave,
                        const Envelope& envelope, float gain) {
  for (const float frequency : frequencies) Add(Tone::Of(start, held, frequency, 0, wave, envelope, gain));
}

void SoundBuffer::Mix(const SoundBuffer& other, float gain) {
  for (size_t i = 0; i < other.samples.size(); ++i) Accumulate(static_cast<int64_t>(i), other.samples[i] * gain);
}

template <class Effect>
void SoundBuffer::Process(Effect effect) {
  if (!looped) {
    effect(samples);
    return;
  }
  // The effect starts from silence, so the first copy only fills its filters and delay lines.
  // Tails carry over from one pass at most.
  std::vector<float> twice(samples);
  twice.insert(twice.end(), samples.begin(), samples.end());
  effect(twice);
  std::copy(twice.begin() + static_cast<std::ptrdiff_t>(samples.size()), twice.end(), samples.begin());
}

void SoundBuffer::Echo(float delay, float feedback, float mix) {
  Process([&](std::vector<float>& s) {
    const auto step = static_cast<size_t>(delay * sampleRate);
    if (step == 0) return;
    std::vector<float> wet(s.size(), 0.0f);
    // An impulse of 1 with feedback 0.5 comes back as 0.5, 0.25, 0.125 and so on, before `mix`.
    for (size_t i = step; i < s.size(); ++i) wet[i] = (s[i - step] + wet[i - step]) * feedback;
    for (size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix;
  });
}

void SoundBuffer::Reverb(float size, float mix) {
  Process([&](std::vector<float>& s) {
    static constexpr int combDelays[] = {1557, 1617, 1491, 1422};
    static constexpr int allPassDelays[] = {225, 556};
    // Stays within 0.7..0.95, below 1, so the combs die away.
    const float feedback = 0.7f + 0.25f * std::clamp(size, 0.0f, 1.0f);
    std::vector<float> wet(s.size(), 0.0f);
    for (const int delay : combDelays) {
      std::vector<float> line(static_cast<size_t>(delay), 0.0f);
      float damp = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        // The line is a ring: this slot holds what was written `delay` samples ago and is read
        // before it is overwritten.
        float& slot = line[i % line.size()];
        const float out = slot;
        // Smoothing inside the feedback path makes high frequencies fade sooner than low ones.
        damp += 0.4f * (out - damp);
        slot = s[i] + damp * feedback;
        wet[i] += out * 0.25f;
      }
    }
    for (const int delay : allPassDelays) {
      std::vector<float> line(static_cast<size_t>(delay), 0.0f);
      for (size_t i = 0; i < wet.size(); ++i) {
        float& slot = line[i % line.size()];
        const float buffered = slot;
        const float input = wet[i];
        slot = input + buffered * 0.5f;
        wet[i] = buffered - input * 0.5f;
      }
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * (1 - mix * 0.5f) + wet[i] * mix;
  });
}

void SoundBuffer::LowPass(float cutoff) {
  Process([&](std::vector<float>& s) {
    const float k = OnePole(cutoff);
    float state = 0;
    for (float& v : s) v = state += k * (v - state);
  });
}

void SoundBuffer::SoftClip(float threshold) {
  for (float& v : samples) {
    const float magnitude = std::abs(v);
    if (magnitude <= threshold) continue;
    const float headroom = 1.0f - threshold;
    const float over = magnitude - threshold;
    // The curve leaves the threshold with slope 1, so there is no kink. With threshold 0.8 a
    // sample of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95. The threshold must be below 1, as the
    // headroom is a divisor.
    v = std::copysign(threshold + headroom * std::tanh(over / headroom), v);
  }
}

void SoundBuffer::Normalise(float peak) {
  const float loudest = Peak();
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& v : samples) v *= scale;
}

void SoundBuffer::Declick(float seconds) {
  // At most half the sound, so the two fades cannot overlap.
  const auto ramp = std::min(samples.size() / 2, static_cast<size_t>(seconds * sampleRate));
  for (size_t i = 0; i < ramp; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(ramp);
    samples[i] *= k;
    samples[samples.size() - 1 - i] *= k;
  }
}

float SoundBuffer::Peak() const {
  float loudest = 0;
  for (const float v : samples) loudest = std::max(loudest, std::abs(v));
  return loudest;
}

}  // namespace qd::tools
