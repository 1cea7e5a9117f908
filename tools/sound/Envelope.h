#pragma once

namespace qd::tools {

// Attack, decay, sustain, release; times in seconds, levels 0 to 1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;

  // Level `t` seconds after the note starts, the note held for `held` seconds then released. A
  // note without sustain (a pluck) plays its whole decay however short `held` is.
  float Level(float t, float held) const;
  // Seconds the note sounds in all: held plus release.
  float Length(float held) const { return Held(held) + release; }
  float Held(float held) const { return sustain <= 0 && held < attack + decay ? attack + decay : held; }

  static Envelope Pluck(float decay) { return {0.002f, decay, 0.0f, decay * 0.5f}; }
  static Envelope Pad(float attack, float release) { return {attack, 0.2f, 0.9f, release}; }
};

}  // namespace qd::tools
