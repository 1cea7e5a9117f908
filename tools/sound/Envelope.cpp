/*
 * Computes a note's loudness over time from its attack, decay, sustain and release.
 */
#include "tools/sound/Envelope.h"

#include <algorithm>
#include <cmath>

namespace qd::tools {

namespace {

float HeldLevel(const Envelope& e, float t) {
  // With an attack of 0 this is never true for t from 0 up, so nothing is divided by zero.
  if (t < e.attack) return t / e.attack;
  const float afterAttack = t - e.attack;
  // Exponential-looking decay reaches the sustain level by the end of `decay`.
  if (e.decay <= 0) return e.sustain;
  const float k = std::min(afterAttack / e.decay, 1.0f);
  return e.sustain + (1 - e.sustain) * (1 - k) * (1 - k);
}

}  // namespace

float Envelope::Level(float t, float heldFor) const {
  const float held = Held(heldFor);
  if (t < 0) return 0;
  if (t < held) return HeldLevel(*this, t);
  // Release starts from the level reached, so a note let go during its attack doesn't jump.
  const float from = HeldLevel(*this, held);
  if (release <= 0) return 0;
  const float k = (t - held) / release;
  if (k >= 1) return 0;
  return from * (1 - k) * (1 - k);
}

}  // namespace qd::tools
