#pragma once
#include <cstddef>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qd {

// One live particle. Position and velocity are in the emitter's simulation space (world, or the
// emitter object's own space).
struct Particle {
  Vector3 position;  // [world units]
  Vector3 velocity;  // [world units per second]
  float age = 0;     // [seconds]
  float lifetime = 1;
};

// How particles move and look over their life; the same for every particle of one emitter.
struct ParticleMotion {
  float gravity = 0;  // [world units per second squared] pulls down (-y); negative lifts
  float drag = 0;     // [per second] share of the speed lost each second
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f;  // [world units] width and height at birth
  float endSize = 0.2f;    // [world units] at the end of its life
};

// A fixed-capacity store of live particles: set the capacity once, then adding, stepping and
// removing never allocate (a smaller capacity later keeps the store and only lowers the limit). Dead particles are
// swapped out, so the live ones stay packed from index 0 (in no particular order).
class ParticlePool {
 public:
  void SetCapacity(size_t capacity);
  size_t Capacity() const { return limit; }
  size_t Count() const { return live; }
  const Particle& At(size_t i) const { return particles[i]; }

  // False (and nothing added) when the pool is full.
  bool Add(const Particle& particle);
  // Ages, moves and pulls every live particle by `dt` [seconds] and removes the ones whose
  // life has ended.
  void Step(float dt, const ParticleMotion& motion);
  void Clear() { live = 0; }

  // A particle's colour and size at its age.
  static Color ColorAt(const Particle& p, const ParticleMotion& motion);
  static float SizeAt(const Particle& p, const ParticleMotion& motion);

 private:
  std::vector<Particle> particles;  // size == capacity; the first `live` are alive
  size_t live = 0;
  size_t limit = 0;
};

}  // namespace qd
