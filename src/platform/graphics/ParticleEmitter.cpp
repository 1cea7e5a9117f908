/*
 * Decides when particles are born and with what random start, and leaves their storage and motion
 * to the pool. Update picks scaled or real time and hands it to Advance, which steps the live
 * particles, then turns the rate and the distance moved into a debt paid through EmitOne. Emit
 * uses the same EmitOne but bypasses the debt and the playing flag. Positions stay in the space
 * chosen by `space`, and ToWorld converts them when needed.
 */
#include "platform/graphics/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

namespace {
// Movement in one step of this much or more counts as a jump and gives no ratePerUnit particles.
constexpr float maxStepPerFrame = 1.5f;  // [world units]
}  // namespace

void ParticleEmitter::Register() {
  TypeBuilder<ParticleEmitter>("ParticleEmitter")
      .Field("burstCount", &ParticleEmitter::burstCount)
      .Field("rate", &ParticleEmitter::rate)
      .Field("ratePerUnit", &ParticleEmitter::ratePerUnit)
      .Field("playing", &ParticleEmitter::playing)
      .Field("duration", &ParticleEmitter::duration)
      .Field("maxParticles", &ParticleEmitter::maxParticles)
      .Field("lifetime", &ParticleEmitter::lifetime)
      .Field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
      .Field("direction", &ParticleEmitter::direction)
      .Field("spreadAngle", &ParticleEmitter::spreadAngle)
      .Field("speed", &ParticleEmitter::speed)
      .Field("speedSpread", &ParticleEmitter::speedSpread)
      .Field("shapeSize", &ParticleEmitter::shapeSize)
      .Field("gravity", &ParticleEmitter::gravity)
      .Field("drag", &ParticleEmitter::drag)
      .Field("startColor", &ParticleEmitter::startColor)
      .Field("endColor", &ParticleEmitter::endColor)
      .Field("startSize", &ParticleEmitter::startSize)
      .Field("endSize", &ParticleEmitter::endSize)
      .Field("sprite", &ParticleEmitter::sprite)
      .Field("space", &ParticleEmitter::space)
      .Field("realTime", &ParticleEmitter::realTime)
      .Field("destroyWhenDone", &ParticleEmitter::destroyWhenDone)
      .Op("Emit", &ParticleEmitter::Emit)
      .Op("Play", &ParticleEmitter::Play)
      .Op("Stop", &ParticleEmitter::Stop)
      .Op("Clear", &ParticleEmitter::Clear);
}

void ParticleEmitter::OnEnable() {
  // A negative maxParticles is raised to 0 first, because the cast would turn it into an enormous
  // capacity.
  pool.SetCapacity(static_cast<size_t>(std::max(maxParticles, 0)));
  emitting = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleEmitter::OnDisable() {
  pool.Clear();
  owed = 0;
  // The object may stand elsewhere when enabled again; forgetting its position keeps that gap from
  // counting as movement.
  placed = false;
}

void ParticleEmitter::Update() {
  const Time& time = GetTime();
  Advance(realTime ? time.unscaledDeltaTime : time.deltaTime);
  // Checked after Advance, which clears playing for a burst-only emitter on its first step. With a
  // rate and no duration, playing stays on until Stop, so the object remains until then.
  if (destroyWhenDone && !playing && pool.Count() == 0) GetWorld().Destroy(&GetObject());
}

void ParticleEmitter::Advance(float dt) {
  // Fields may change after enabling (a scene sets them after the component is made).
  pool.SetCapacity(static_cast<size_t>(std::max(maxParticles, 0)));
  // Stepped before new particles are given, so those born in this step start at age 0 and are not
  // moved yet.
  pool.Step(dt, Motion());
  if (!playing) return;
  float due = rate * dt;
  if (ratePerUnit > 0) {
    const Vector3 at = GetTransform().GetPosition();
    const float moved = placed ? Vector3::Distance(at, lastPosition) : 0;
    // A jump (a respawn, a warp into the arena) is not a walk.
    if (moved < maxStepPerFrame) due += ratePerUnit * moved;
    // Recorded after a jump too, so the next step measures from the landing point.
    lastPosition = at;
    placed = true;
  }
  owed += due;
  // The fraction stays owed: rate 10 with dt 0.016 adds 0.16 a step, so the seventh step reaches
  // 1.12, gives one and keeps 0.12. A full pool drops the particle but the debt is still paid, so
  // no rush follows once there is room.
  for (; owed >= 1; owed -= 1) EmitOne();
  emitting += dt;
  // A burst-only emitter is done once it has given its burst.
  if ((duration > 0 && emitting >= duration) || (rate <= 0 && ratePerUnit <= 0)) playing = false;
}

void ParticleEmitter::Emit(int32_t count) {
  // Sized here as well, since Emit can run before the first Advance or after maxParticles has
  // changed.
  pool.SetCapacity(static_cast<size_t>(std::max(maxParticles, 0)));
  for (int32_t i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::Play() {
  playing = true;
  emitting = 0;
}

void ParticleEmitter::Stop() { playing = false; }

void ParticleEmitter::Clear() { pool.Clear(); }

void ParticleEmitter::EmitOne() {
  Random& random = GetWorld().random;
  // A direction inside the cone around `direction`: turn away by up to spreadAngle, about a
  // random axis square to it.
  const Vector3 axis = direction.Magnitude() > Vector3::minLength ? direction.Normalized() : Vector3::Up();
  const float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180;
  // Uniform over the cone's cap, not bunched at its middle.
  const float cosMax = std::cos(spread);
  // With spreadAngle 60, cosMax is 0.5; a random value of 0.5 gives cosA 0.75, about 41 degrees,
  // not the 30 of an even pick by angle.
  const float cosA = 1 - random.Value() * (1 - cosMax);
  // Rounding can push the difference just below 0, and its square root would then be NaN.
  const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
  const float turn = random.Value() * 2 * std::numbers::pi_v<float>;
  const Vector3 side = Vector3::Perpendicular(axis).Normalized();
  const Vector3 other = Vector3::Cross(axis, side);
  const Vector3 heading = axis * cosA + (side * std::cos(turn) + other * std::sin(turn)) * sinA;

  Particle p;
  p.position = Vector3{random.Range(-0.5f, 0.5f) * shapeSize.x, random.Range(-0.5f, 0.5f) * shapeSize.y,
                       random.Range(-0.5f, 0.5f) * shapeSize.z};
  // A speedSpread larger than speed can make the sum negative; such a particle starts at rest
  // instead of flying backwards.
  p.velocity = heading * std::max(0.0f, speed + random.Range(-speedSpread, speedSpread));
  // The floor keeps a wide spread from giving a zero or negative life.
  p.lifetime = std::max(0.01f, lifetime + random.Range(-lifetimeSpread, lifetimeSpread));
  // Local particles skip this and stay in object space, so gravity pulls them along the object's
  // own y axis.
  if (space == Space::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(p.position);
    p.velocity = t.TransformDirection(p.velocity);
  }
  pool.Add(p);
}

Vector3 ParticleEmitter::ToWorld(const Vector3& position) const {
  return space == Space::World ? position : GetTransform().TransformPoint(position);
}

}  // namespace qd
