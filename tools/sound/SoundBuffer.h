#pragma once
#include <cstdint>
#include <vector>

#include "tools/sound/Envelope.h"
#include "tools/sound/Oscillator.h"

namespace qd::tools {

// A mono sound being synthesised: float samples at 44.1 kHz, full scale is ±1.
class SoundBuffer {
 public:
  static constexpr int sampleRate = 44100;  // [samples per second]

  struct Tone {
    float start = 0;    // [s]
    float held = 0.1f;  // [s] before the release starts
    float from = 440;   // [Hz] at the start
    float to = 0;       // [Hz] at the end of the release, exponential sweep; 0: no sweep
    Oscillator::Wave wave = Oscillator::Wave::Sine;
    Envelope envelope;
    float gain = 0.5f;
    float vibrato = 0;  // [semitones] depth at 5.5 Hz

    static Tone Of(float start, float held, float from, float to, Oscillator::Wave wave, const Envelope& envelope,
                   float gain, float vibrato = 0) {
      Tone tone;
      tone.start = start;
      tone.held = held;
      tone.from = from;
      tone.to = to;
      tone.wave = wave;
      tone.envelope = envelope;
      tone.gain = gain;
      tone.vibrato = vibrato;
      return tone;
    }
  };

  struct Noise {
    float start = 0;  // [s]
    float held = 0.05f;
    Envelope envelope = Envelope::Pluck(0.1f);
    float gain = 0.5f;
    float lowCut = 20;     // [Hz] high-pass corner
    float highCut = 8000;  // [Hz] low-pass corner at the start
    float highCutEnd = 0;  // [Hz] low-pass corner at the end; 0: no sweep
    uint32_t seed = 1;

    static Noise Of(float start, float held, const Envelope& envelope, float gain, float lowCut, float highCut,
                    float highCutEnd, uint32_t seed) {
      Noise noise;
      noise.start = start;
      noise.held = held;
      noise.envelope = envelope;
      noise.gain = gain;
      noise.lowCut = lowCut;
      noise.highCut = highCut;
      noise.highCutEnd = highCutEnd;
      noise.seed = seed;
      return noise;
    }
  };

  // `looped`: the sound repeats seamlessly, so notes and echoes running past the end wrap to the start.
  explicit SoundBuffer(float seconds, bool looped = false);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // Several tones at once, the same envelope and wave: `frequencies` in Hz.
  void Chord(float start, float held, const std::vector<float>& frequencies, Oscillator::Wave wave,
             const Envelope& envelope, float gain);

  // Adds `other` (the same length or shorter) scaled by `gain`, from its first sample on.
  void Mix(const SoundBuffer& other, float gain);

  // Repeats of the whole sound `delay` seconds later, each `feedback` times the last, mixed at `mix`.
  void Echo(float delay, float feedback, float mix);
  // A small room: parallel combs and series all-passes, `size` 0..1, mixed at `mix`.
  void Reverb(float size, float mix);
  void LowPass(float cutoff);
  // Softly rounds peaks above `threshold` so the sum never reaches full scale.
  void SoftClip(float threshold = 0.8f);
  // Scales so the loudest sample is `peak` (a silent sound stays silent).
  void Normalise(float peak);
  // Short fades at both ends of a one-shot sound so it starts and stops without a click.
  void Declick(float seconds = 0.004f);

  float Peak() const;
  const std::vector<float>& Samples() const { return samples; }
  float Seconds() const { return static_cast<float>(samples.size()) / sampleRate; }

 private:
  std::vector<float> samples;
  bool looped;

  void Accumulate(int64_t index, float value);
  // Runs `effect` over the sound; for a loop over two copies, keeping the second, so the tail of the
  // end feeds into the start.
  template <class Effect>
  void Process(Effect effect);
};

}  // namespace qd::tools
