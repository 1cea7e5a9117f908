/*
 * Keeps live particles packed at the front of one vector and moves them through time. live <=
 * limit <= particles.size() holds between calls, which lets Add write by index without growing the
 * vector.
 */
#include "platform/graphics/ParticlePool.h"

#include <algorithm>

namespace qd {

void ParticlePool::SetCapacity(size_t capacity) {
  if (capacity > particles.size()) particles.resize(capacity);
  limit = capacity;
  // Lowering the limit drops the particles at the highest indices, whatever their age.
  live = std::min(live, limit);
}

bool ParticlePool::Add(const Particle& particle) {
  if (live >= limit) return false;
  particles[live++] = particle;
  return true;
}

void ParticlePool::Step(float dt, const ParticleMotion& motion) {
  const float fall = motion.gravity * dt;
  // A drag * dt above 1 would reverse the velocity; clamped, it stops the particle.
  const float keep = std::max(0.0f, 1.0f - motion.drag * dt);
  for (size_t i = 0; i < live;) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // If the dead particle is itself the last, it is copied onto itself and the loop ends.
      p = particles[--live];
      continue;  // the particle moved in from the end is stepped at this index
    }
    p.velocity.y -= fall;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    ++i;
  }
}

Color ParticlePool::ColorAt(const Particle& p, const ParticleMotion& motion) {
  return Color::Lerp(motion.startColor, motion.endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
}

float ParticlePool::SizeAt(const Particle& p, const ParticleMotion& motion) {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
  return motion.startSize + (motion.endSize - motion.startSize) * t;
}

}  // namespace qd
