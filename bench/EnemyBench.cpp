// A level frame with 200 monsters that patrol and chase a passing hero, against the engine's
// bare frame over the same 200 objects (agent, trigger volume, animator and a component whose
// tick does nothing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "hero/KRPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "world/QFEnemy.h"

namespace qd {
namespace {

constexpr int kMonsters = 200;
constexpr float kFrame = 1.0f / 60;

class BareMonster : public Component {
 public:
  void Update() override {}
};

std::unique_ptr<AnimatorController> MonsterController() {
  auto controller = std::make_unique<AnimatorController>();
  controller->name = "Monster";
  controller->parameters = {{"MoveSpeed"}, {"MoveAnimationSpeed"}};
  for (const char* name : {"Idle", "Walk"}) {
    AnimatorController::State state;
    state.name = name;
    state.loop = true;
    controller->states.push_back(std::move(state));
  }
  controller->defaultState = 0;
  using Mode = AnimatorController::ConditionMode;
  controller->transitions = {{0, 1, {{0, Mode::Greater, 0.1f}}}, {1, 0, {{0, Mode::Less, 0.1f}}}};
  return controller;
}

// A 20 x 10 grid of monsters, 8 units apart, and a hero that circles through them faster
// than a chase, so some monsters always chase, give up on the leash or walk home.
class Level {
 public:
  explicit Level(bool game) : controller(MonsterController()) {
    Object* heroObject = world.CreateObject("Hero");
    heroObject->AddComponent<SphereCollider>()->radius = 0.5f;
    heroObject->AddComponent<Rigidbody>()->isKinematic = true;
    hero = heroObject->AddComponent<KRPlayer>();
    for (int i = 0; i < kMonsters; ++i) {
      Object* monster = world.CreateObject("Monster");
      monster->GetTransform().SetPosition(
          {static_cast<float>(i % 20) * 8 - 76, 0, static_cast<float>(i / 20) * 8 - 36});
      auto* agent = monster->AddComponent<NavMeshAgent>();
      auto* volume = monster->AddComponent<SphereCollider>();
      volume->radius = 4;
      volume->isTrigger = true;
      auto* animator = monster->AddComponent<Animator>();
      animator->SetController(controller.get());
      if (!game) {
        monster->AddComponent<BareMonster>();
        continue;
      }
      auto* enemy = monster->AddComponent<QFEnemy>();
      enemy->thisAgent = agent;
      enemy->thisAnimator = animator;
      enemy->waypoints = {{3, 0, 0}, {0, 0, 3}, {-3, 0, -3}};
      enemy->randomPoints = i % 2 == 0;
      enemy->moveDelay = 1.5f + static_cast<float>(i % 4) * 0.5f;
      enemies.push_back(enemy);
    }
    for (int i = 0; i < 300; ++i) Frame();  // five seconds in, patrols and chases are under way
  }

  void Frame() {
    // 10 units per second around a circle of radius 25.
    const float angle = static_cast<float>(world.time.time) * 0.4f;
    hero->GetTransform().SetPosition({25 * std::cos(angle), 0, 25 * std::sin(angle)});
    hero->inCombat = false;  // contacts reach a hero that is never taken into a combat here
    world.Frame(kFrame);
  }

  int Chasing() const {
    int n = 0;
    for (QFEnemy* enemy : enemies) n += enemy->chaseTarget ? 1 : 0;
    return n;
  }

 private:
  std::unique_ptr<AnimatorController> controller;  // outlives the world's animators

 public:
  World world;
  KRPlayer* hero = nullptr;
  std::vector<QFEnemy*> enemies;
};

void BM_LevelFrameWith200Monsters(benchmark::State& state) {
  Level level(true);
  int64_t chasing = 0;
  for (auto _ : state) {
    level.Frame();
    chasing += level.Chasing();
  }
  state.counters["chasing"] = benchmark::Counter(static_cast<double>(chasing), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * kMonsters);
}
BENCHMARK(BM_LevelFrameWith200Monsters);

void BM_BareFrameOfTheSame200Objects(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) level.Frame();
  state.SetItemsProcessed(state.iterations() * kMonsters);
}
BENCHMARK(BM_BareFrameOfTheSame200Objects);

// One physics step of the level alone: 201 colliders, the sweep, the exact tests, the events.
void BM_PhysicsStepOfTheLevel(benchmark::State& state) {
  Level level(true);
  PhysicsWorld& physics = PhysicsWorld::For(level.world);
  for (auto _ : state) physics.Step();
  state.SetItemsProcessed(state.iterations() * (kMonsters + 1));
}
BENCHMARK(BM_PhysicsStepOfTheLevel);

// Both frames in turn, each timed on its own: "ratio" is the game's frame over the bare one.
void BM_GameToBareRatio(benchmark::State& state) {
  Level game(true);
  Level bare(false);
  using Clock = std::chrono::steady_clock;
  double gameSeconds = 0;
  double bareSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.Frame();
    const auto t1 = Clock::now();
    bare.Frame();
    const auto t2 = Clock::now();
    gameSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_us"] = gameSeconds / n * 1e6;
  state.counters["bare_us"] = bareSeconds / n * 1e6;
  state.counters["ratio"] = bareSeconds > 0 ? gameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_GameToBareRatio)->UseManualTime();

}  // namespace
}  // namespace qd
