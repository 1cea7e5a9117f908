#pragma once

namespace qd::tools {

// Periodic waves, band-limited enough for short game sounds.
class Oscillator {
 public:
  enum class Wave { Sine, Square, Triangle, Saw };

  // Value -1..1 at `phase` in cycles (only the fraction counts).
  static float Sample(Wave wave, double phase);
  // Frequency in Hz of `semitones` above A4 (440 Hz).
  static float Note(float semitones);
};

}  // namespace qd::tools
