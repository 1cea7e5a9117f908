// Frame-loop costs: ticking components, and frames where many waits are pending but none is due.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace qd {
namespace {

constexpr int kCount = 10000;

class Counter : public Component {
 public:
  int64_t value = 0;
  void Update() override { ++value; }
};

// The world's frame over 10,000 components whose tick bumps a counter.
void BM_FrameOfTickingComponents(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("C")->AddComponent<Counter>();
  world.Frame(1.0f / 60);  // first ticks
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOfTickingComponents);

// The same objects and the same virtual tick, called from a plain loop: the floor for the above.
void BM_PlainLoopOverTheSameComponents(benchmark::State& state) {
  World world;
  std::vector<Component*> list;
  for (int i = 0; i < kCount; ++i) list.push_back(world.CreateObject("C")->AddComponent<Counter>());
  for (auto _ : state) {
    for (Component* c : list) c->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoopOverTheSameComponents);

class Waiter : public Component {
 public:
  void Ping() {}
  Sequence LongWait() { co_await WaitSeconds(1e6); }
};

// One frame with 10,000 sequences waiting on scaled time, none due: cost per waiting item.
void BM_FrameWithWaitingSequences(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartSequence(w->LongWait());
  }
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithWaitingSequences);

class Poller : public Component {
 public:
  int polls = 0;
  Sequence Poll() {
    co_await WaitUntil([this] { return ++polls < 0; });
  }
};

// 10,000 sequences waiting on scaled time and one elsewhere whose condition is asked every
// frame: whatever the scheduler does to reach that one, the waiting ones must not cost per frame.
void BM_FrameWithWaitingSequencesAndAPoller(benchmark::State& state) {
  World world;
  for (int i = 0; i < kCount; ++i) {
    auto* w = world.CreateObject("W")->AddComponent<Waiter>();
    w->StartSequence(w->LongWait());
  }
  auto* poller = world.CreateObject("P")->AddComponent<Poller>();
  poller->StartSequence(poller->Poll());
  for (auto _ : state) world.Frame(1.0f / 60);
  state.counters["polls"] = poller->polls;
}
BENCHMARK(BM_FrameWithWaitingSequencesAndAPoller);

// The floor for the above: the poller alone.
void BM_FrameWithOnePollerAlone(benchmark::State& state) {
  World world;
  auto* poller = world.CreateObject("P")->AddComponent<Poller>();
  poller->StartSequence(poller->Poll());
  for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithOnePollerAlone);

void RegisterWaiter() {
  TypeInfo& info = TypeRegistry::Instance().Declare(typeid(Waiter), "BenchWaiter");
  if (info.operations.empty())
    info.operations.push_back({"Ping", 0, [](Component& c, const OpArg&) { static_cast<Waiter&>(c).Ping(); }});
}

// Cancelling one component's call and asking after it, with range(0) calls pending in all.
void BM_CancelInvoke(benchmark::State& state) {
  RegisterWaiter();
  World world;
  std::vector<Waiter*> waiters;
  for (int64_t i = 0; i < state.range(0); ++i) {
    waiters.push_back(world.CreateObject("W")->AddComponent<Waiter>());
    waiters.back()->Invoke("Ping", 1e6f);
  }
  size_t next = 0;
  for (auto _ : state) {
    Waiter* w = waiters[next++ % waiters.size()];
    w->CancelInvoke("Ping");
    benchmark::DoNotOptimize(w->IsInvoking("Ping"));
    w->CancelInvoke();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CancelInvoke)->Arg(10)->Arg(10000);

// One frame with 10,000 delayed calls pending, none due: cost per pending item.
void BM_FrameWithPendingDelayedCalls(benchmark::State& state) {
  RegisterWaiter();
  World world;
  for (int i = 0; i < kCount; ++i) world.CreateObject("W")->AddComponent<Waiter>()->Invoke("Ping", 1e6f);
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithPendingDelayedCalls);

// An empty world's frame, to separate the fixed cost from the per-item cost above.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
}  // namespace qd
