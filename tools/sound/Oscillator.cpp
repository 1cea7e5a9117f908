/*
 * Gives single samples of the basic waveforms and the frequencies of notes.
 */
#include "tools/sound/Oscillator.h"

#include <cmath>

namespace qd::tools {

float Oscillator::Sample(Wave wave, double phase) {
  // Phase counts whole cycles, and floor wraps negative ones too: -0.25 becomes 0.75.
  const double t = phase - std::floor(phase);
  constexpr double twoPi = 6.283185307179586;
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(twoPi * t));
    case Wave::Square:
      // A few odd harmonics instead of a hard edge: less aliasing, softer on phone speakers.
      return static_cast<float>((std::sin(twoPi * t) + std::sin(3 * twoPi * t) / 3 + std::sin(5 * twoPi * t) / 5 +
                                 std::sin(7 * twoPi * t) / 7) *
                                0.9);
    case Wave::Triangle:
      // Rises from -1 at t = 0 to 1 at 0.5, then falls back.
      return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
    case Wave::Saw:
      // The first six harmonics of a saw, each divided by its number.
      return static_cast<float>((std::sin(twoPi * t) - std::sin(2 * twoPi * t) / 2 + std::sin(3 * twoPi * t) / 3 -
                                 std::sin(4 * twoPi * t) / 4 + std::sin(5 * twoPi * t) / 5 -
                                 std::sin(6 * twoPi * t) / 6) *
                                0.6);
  }
  return 0;
}

// Semitones count from 440 Hz: 12 gives 880, -12 gives 220.
float Oscillator::Note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

}  // namespace qd::tools
