// Particle stepping: an emitter's 10,000 live particles against a plain loop over the same data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/graphics/ParticleEmitter.h"

namespace qd {
namespace {

constexpr int kParticles = 10000;
constexpr float kStep = 1.0f / 60;

ParticleEmitter* FullEmitter(World& world) {
  auto* emitter = world.CreateObject("Sparks")->AddComponent<ParticleEmitter>();
  emitter->maxParticles = kParticles;
  emitter->lifetime = 1e9f;  // nobody dies: the count stays put while measuring
  emitter->spreadAngle = 180;
  emitter->gravity = 9.8f;
  emitter->drag = 0.5f;
  emitter->playing = false;
  emitter->Emit(kParticles);
  return emitter;
}

void BM_ParticleEmitterStep(benchmark::State& state) {
  World world;
  ParticleEmitter* emitter = FullEmitter(world);
  for (auto _ : state) {
    emitter->Advance(kStep);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleEmitterStep);

// The same particles copied out, aged, pulled and moved by a loop written in place: the floor.
void BM_PlainLoopOverTheSameParticles(benchmark::State& state) {
  World world;
  const ParticleEmitter* emitter = FullEmitter(world);
  std::vector<Particle> particles;
  for (size_t i = 0; i < emitter->Pool().Count(); ++i) particles.push_back(emitter->Pool().At(i));
  const float fall = emitter->gravity * kStep, keep = std::max(0.0f, 1 - emitter->drag * kStep);
  for (auto _ : state) {
    for (Particle& p : particles) {
      p.age += kStep;
      p.velocity.y -= fall;
      p.velocity *= keep;
      p.position += p.velocity * kStep;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_PlainLoopOverTheSameParticles);

}  // namespace
}  // namespace qd
