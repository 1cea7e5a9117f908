/*
 * Checks emitters in a running world: how many particles live after a number of fixed frames, how
 * they move and look, and when emitting stops. Burst() returns a configured emitter that has
 * already fired, and Frames() advances the shared world, so expected counts follow from frames
 * times kFrame set against lifetime. Tests of rate and distance add the component to an active
 * object themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/EngineTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/graphics/WorldDrawList.h"

namespace qd::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitterTest() {
    RegisterEngineTypes();
    world.random.Seed(7);
  }

  // A burst-only emitter; the burst leaves when the component is added (it is enabled then).
  ParticleEmitter* Burst(int count, float lifetime, const std::function<void(ParticleEmitter&)>& setUp = {}) {
    Object* object = world.CreateObject("Sparks");
    // Keep the object off until count, lifetime and setUp are applied: the burst fires inside
    // SetActive(true), so switching on earlier would emit with default settings. Callers can read
    // the pool as soon as this returns, before a frame has run.
    object->SetActive(false);
    auto* emitter = object->AddComponent<ParticleEmitter>();
    emitter->burstCount = count;
    emitter->lifetime = lifetime;
    if (setUp) setUp(*emitter);
    object->SetActive(true);
    return emitter;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  World world;
};

TEST_F(ParticleEmitterTest, BurstLivesItsLifetimeAndIsGoneAfterIt) {
  ParticleEmitter* emitter = Burst(40, 0.5f);
  EXPECT_EQ(emitter->Pool().Count(), 40u);
  Frames(27);  // 0.45 s
  EXPECT_EQ(emitter->Pool().Count(), 40u);
  Frames(6);  // past 0.5 s
  EXPECT_EQ(emitter->Pool().Count(), 0u);
}

TEST_F(ParticleEmitterTest, SprayStaysInsideItsConeAndGravityBendsItDown) {
  ParticleEmitter* emitter = Burst(300, 5, [](ParticleEmitter& e) {
    e.direction = {1, 0, 0};
    e.spreadAngle = 25;
    e.speed = 4;
    e.gravity = 10;
  });
  // With the direction along +x, v.x over the speed is the cosine of the angle to the axis. Cosine
  // falls as the angle grows, so staying within 25 degrees means at least about 0.906.
  const float cosMax = std::cos(25 * std::numbers::pi_v<float> / 180);
  for (size_t i = 0; i < emitter->Pool().Count(); ++i) {
    const Vector3 v = emitter->Pool().At(i).velocity;
    EXPECT_NEAR(v.Magnitude(), 4, 1e-4f);
    EXPECT_GE(v.x / v.Magnitude(), cosMax - 1e-5f);
  }
  const Vector3 before = emitter->Pool().At(0).velocity;
  Frames(30);
  // Order in the pool is not kept, but nobody died: compare the mean fall.
  float meanY = 0;
  for (size_t i = 0; i < emitter->Pool().Count(); ++i) meanY += emitter->Pool().At(i).velocity.y;
  meanY /= static_cast<float>(emitter->Pool().Count());
  EXPECT_NEAR(meanY, -5, 0.5f);  // 10 per s² for half a second, from a spray centred on y 0
  (void)before;
}

// Emitting, living and dying never grows the store once it has its size.
TEST_F(ParticleEmitterTest, PoolHoldsAtMostMaxParticlesWithoutGrowing) {
  Object* object = world.CreateObject("Dust");
  auto* emitter = object->AddComponent<ParticleEmitter>();
  emitter->maxParticles = 50;
  emitter->rate = 600;
  emitter->lifetime = 0.3f;
  Frames(2);
  // At rate 600 a frame is worth 10 particles, so after two frames At(0) exists and its address
  // can stand for the storage; a reallocation would show in the address or the capacity.
  const Particle* store = &emitter->Pool().At(0);
  const size_t capacity = emitter->Pool().Capacity();
  for (int i = 0; i < 120; ++i) {
    world.Frame(kFrame);
    EXPECT_LE(emitter->Pool().Count(), 50u);
    // Uncapped, 600 a second living 0.3 s would hold about 180 particles even without these 30
    // extra a frame, so the limit of 50 is really put to the test.
    emitter->Emit(30);
  }
  EXPECT_EQ(emitter->Pool().Capacity(), capacity);
  EXPECT_EQ(&emitter->Pool().At(0), store);
}

TEST_F(ParticleEmitterTest, RateGivesThatManyEachSecondUntilTheDurationEnds) {
  Object* object = world.CreateObject("Smoke");
  auto* emitter = object->AddComponent<ParticleEmitter>();
  emitter->rate = 30;
  emitter->lifetime = 10;
  emitter->duration = 1;
  Frames(60);
  // The 10 s lifetime outlasts the test, so the count is all that was emitted; an unchanged count
  // after the second 60 frames shows that emission ended.
  EXPECT_NEAR(static_cast<double>(emitter->Pool().Count()), 30, 1);
  Frames(60);
  EXPECT_NEAR(static_cast<double>(emitter->Pool().Count()), 30, 1);
  EXPECT_FALSE(emitter->playing);
}

// Dust under steps: particles for the way walked, none standing still.
TEST_F(ParticleEmitterTest, RatePerUnitGivesParticlesForTheDistanceMoved) {
  Object* object = world.CreateObject("Dust");
  auto* emitter = object->AddComponent<ParticleEmitter>();
  emitter->ratePerUnit = 4;
  emitter->lifetime = 10;
  Frames(30);
  EXPECT_EQ(emitter->Pool().Count(), 0u);
  for (int i = 1; i <= 30; ++i) {
    // A step of 0.1 units at 4 per unit is worth 0.4 of a particle, so the fraction has to carry
    // over between frames to reach 12 after 30 steps.
    object->GetTransform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    world.Frame(kFrame);
  }
  EXPECT_NEAR(static_cast<double>(emitter->Pool().Count()), 12, 1);  // 3 units walked
}

// A pause stops scaled particles where they are; real-time ones (interface confetti) go on.
TEST_F(ParticleEmitterTest, RealTimeParticlesAgeWhileTimeIsStopped) {
  ParticleEmitter* scaled = Burst(10, 0.5f);
  ParticleEmitter* real = Burst(10, 0.5f, [](ParticleEmitter& e) { e.realTime = true; });
  world.time.timeScale = 0;
  // 40 frames are 0.67 s of real time, past the 0.5 s lifetime, but no scaled time at all.
  Frames(40);
  EXPECT_EQ(scaled->Pool().Count(), 10u);
  EXPECT_EQ(real->Pool().Count(), 0u);
}

TEST_F(ParticleEmitterTest, LocalParticlesMoveWithTheirObjectWorldOnesStayBehind) {
  const auto still = [](ParticleEmitter& e) { e.speed = 0; };
  ParticleEmitter* world1 = Burst(1, 5, still);
  ParticleEmitter* local = Burst(1, 5, [&](ParticleEmitter& e) {
    still(e);
    e.space = ParticleEmitter::Space::Local;
  });
  // Move only after the bursts: both particles were born at the origin and have no speed, so the
  // difference in x comes from how ToWorld() treats each space.
  for (ParticleEmitter* e : {world1, local}) e->GetTransform().SetPosition({3, 0, 0});
  EXPECT_NEAR(world1->ToWorld(world1->Pool().At(0).position).x, 0, 1e-5f);
  EXPECT_NEAR(local->ToWorld(local->Pool().At(0).position).x, 3, 1e-5f);
}

TEST_F(ParticleEmitterTest, ColourAndSizeFollowTheLife) {
  ParticleEmitter* emitter = Burst(1, 1, [](ParticleEmitter& e) {
    e.startColor = {1, 0, 0, 1};
    e.endColor = {0, 0, 1, 0};
    e.startSize = 0.2f;
    e.endSize = 1;
  });
  // Halfway through the 1 s life each value is the mean of its ends: red 1 to 0 gives 0.5, size
  // 0.2 to 1 gives 0.6.
  Frames(30);
  const Particle& p = emitter->Pool().At(0);
  const ParticleMotion motion = emitter->Motion();
  EXPECT_NEAR(ParticlePool::ColorAt(p, motion).r, 0.5f, 0.02f);
  EXPECT_NEAR(ParticlePool::ColorAt(p, motion).a, 0.5f, 0.02f);
  EXPECT_NEAR(ParticlePool::SizeAt(p, motion), 0.6f, 0.02f);
}

// A strike's sparks are an object switched off and on again: each showing is one fresh burst.
TEST_F(ParticleEmitterTest, SwitchedOnAgainGivesOneFreshBurst) {
  ParticleEmitter* emitter = Burst(12, 5);
  emitter->GetObject().SetActive(false);
  // Three frames are far short of the 5 s lifetime, so leftovers of the first burst would show as
  // extra particles or ages above 0.
  Frames(3);
  emitter->GetObject().SetActive(true);
  EXPECT_EQ(emitter->Pool().Count(), 12u);
  for (size_t i = 0; i < emitter->Pool().Count(); ++i) EXPECT_EQ(emitter->Pool().At(i).age, 0);
}

TEST_F(ParticleEmitterTest, OneShotEffectRemovesItsObjectWhenItsParticlesAreGone) {
  ParticleEmitter* emitter = Burst(5, 0.2f, [](ParticleEmitter& e) { e.destroyWhenDone = true; });
  // The Ref reads null once the object is destroyed, while the plain emitter pointer must not be
  // used after that.
  const Ref<Object> object(&emitter->GetObject());
  Frames(6);
  EXPECT_TRUE(object.Get() != nullptr);
  Frames(10);
  EXPECT_TRUE(object.Get() == nullptr);
}

// Live particles go to the renderer with the see-through pictures, ordered by distance.
TEST_F(ParticleEmitterTest, DrawListCarriesEmittersWithLiveParticlesOnly) {
  ParticleEmitter* full = Burst(3, 1);
  Burst(0, 1);
  WorldDrawList list;
  list.Build(world);
  ASSERT_EQ(list.Sprites().size(), 1u);
  EXPECT_EQ(list.Sprites()[0].particles, full);
  full->Clear();
  // Building again replaces the list's former content; the emitter is still enabled but has
  // nothing alive.
  list.Build(world);
  EXPECT_TRUE(list.Sprites().empty());
}

}  // namespace
}  // namespace qd::test
