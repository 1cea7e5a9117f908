// The log console's cost per received message, against appending the same strings to a plain
// vector, closed and open, with few and with a million entries already stored.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/Logwell.h"
#include "flow/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"

namespace qd {
namespace {

constexpr int kMillion = 1000000;
const std::string kMessage = "Player XP: 1250";
const std::string kTrace = "KRPlayer.AddExperience ()\nQFEnemy.Die ()\nWorld.Frame ()\n";

class Maker : public Component {};

// The game's console layout, copied into a world of its own.
class ConsoleRig {
 public:
  ConsoleRig() {
    static const bool registered = (RegisterGameTypes(), true);
    (void)registered;
    RegisterEngineAssetLoaders(assets);
    std::string problem;
    const Template* layout = templates.Load("LogwellConsole", problem);
    if (layout == nullptr) throw std::runtime_error(problem);
    maker = world.CreateObject("Maker")->AddComponent<Maker>();
    console = Instantiate(*layout, *maker, {}, Quaternion::Identity())->GetComponent<Logwell>();
  }

  // Entries stored before the measurement: warnings, hidden from the list, so that opening the
  // console walks them but draws none of them.
  void Prefill(int count) {
    console->ChangeFilter(LogwellLogType::Warning);
    for (int i = 0; i < count; ++i) console->OnLogMessageReceived(kMessage, kTrace, LogType::Warning);
    // The notification strip's first showing wakes its widgets once; keep that out of the timing.
    console->OnLogMessageReceived(kMessage, kTrace, LogType::Log);
  }

  // The staged content: the console's style names generated icons.
  static std::filesystem::path Content() { return QD_CONTENT_DIR; }

  AssetLibrary assets{Content()};
  TemplateLibrary templates{Content(), &assets};
  World world;
  Component* maker = nullptr;
  Logwell* console = nullptr;
};

struct PlainEntry {
  std::string name;
  std::string details;
  int type;
};

// Both sides free their million entries outside the timing: the console's teardown (its
// widgets, its world) would otherwise weigh on one side only.
void BM_PlainVectorAppend(benchmark::State& state) {
  for (auto _ : state) {
    auto entries = std::make_unique<std::vector<PlainEntry>>();
    for (int i = 0; i < kMillion; ++i) entries->push_back({kMessage, kTrace, 3});
    benchmark::DoNotOptimize(entries->data());
    state.PauseTiming();
    entries.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_PlainVectorAppend)->Unit(benchmark::kMillisecond)->Iterations(3);

// A million messages into a closed console: entry, counters, notification, labels.
void BM_ConsoleClosedMillion(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<ConsoleRig>();
    state.ResumeTiming();
    for (int i = 0; i < kMillion; ++i) rig->console->OnLogMessageReceived(kMessage, kTrace, LogType::Log);
    state.PauseTiming();
    rig.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_ConsoleClosedMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// A batch of messages into a closed console that already stores range(0) entries. The batch is
// long enough to time steadily and the same length at both sizes, so both cross the same
// number of the store's chunk boundaries.
constexpr int kBatch = 20000;

void BM_ConsoleClosedPerMessage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<ConsoleRig>();
    rig->Prefill(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < kBatch; ++i) rig->console->OnLogMessageReceived(kMessage, kTrace, LogType::Log);
    state.PauseTiming();
    state.counters["stored"] = static_cast<double>(rig->console->Logs().size());
    rig.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ConsoleClosedPerMessage)->Arg(1000)->Arg(kMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

// Open, every message drawn as a row, range(0) entries already stored. range(1) messages are
// timed: up to 301 rows come from the pool made up front; past that the pool makes each row.
void BM_ConsoleOpenPerMessage(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<ConsoleRig>();
    rig->Prefill(static_cast<int>(state.range(0)));
    rig->console->ShowConsoleContent();
    state.ResumeTiming();
    for (int i = 0; i < messages; ++i) rig->console->OnLogMessageReceived(kMessage, kTrace, LogType::Log);
    state.PauseTiming();
    state.counters["rows"] = static_cast<double>(rig->console->DrawnRowCount());
    rig.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * messages);
}
BENCHMARK(BM_ConsoleOpenPerMessage)
    ->Args({1000, 300})
    ->Args({kMillion, 300})
    ->Args({1000, 5000})
    ->Args({kMillion, 5000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qd
