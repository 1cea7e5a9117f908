// The benchmark runner: every benchmark repeated, the repetitions of all of them interleaved in a
// random order (so a slow spell of a shared machine falls on both sides of a ratio alike), and at
// the end one table of our goals: each a ratio of medians measured in this run, with the spread
// of both sides and whether it holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// One goal: numerator over denominator (per item, or per iteration where a benchmark counts no
// items), or a ratio counter that a benchmark measured itself by timing both sides in turn.
struct Goal {
  const char* title;
  const char* numerator;
  const char* denominator;  // null: `numerator`'s counter named `counter`
  const char* counter;
  double limit;  // the ratio must stay at or below it; 0: shown for information only
};

const Goal goals[] = {
    {"console: 1M messages vs vector append", "BM_ConsoleClosedMillion", "BM_PlainVectorAppend", nullptr, 1.5},
    {"console: per message at 1M vs 1k stored", "BM_ConsoleClosedPerMessage/1000000", "BM_ConsoleClosedPerMessage/1000",
     nullptr, 1.3},
    {"console open: per row at 1M vs 1k stored", "BM_ConsoleOpenPerMessage/1000000/300",
     "BM_ConsoleOpenPerMessage/1000/300", nullptr, 1.3},
    // Constant time: a walk over the queue would make this about 1000x; what remains is a larger
    // table's cache misses.
    {"delayed calls: cancel, 10k vs 10 pending", "BM_CancelInvoke/10000", "BM_CancelInvoke/10", nullptr, 2.0},
    {"sequences: 10k waiting + 1 poller vs plain", "BM_FrameWithWaitingSequencesAndAPoller",
     "BM_FrameWithOnePollerAlone", nullptr, 0},
    {"navigation: 200 agents vs Detour", "BM_AgentFrameToDetourRatio", nullptr, "ratio", 1.1},
    {"question bank vs bare simdjson", "BM_QuestionBankRatios", nullptr, "over_simdjson_bare", 1.3},
    {"scene load vs bare parse", "BM_SceneLoad5000Objects", "BM_BareParseOfTheSameFile", nullptr, 0},
    {"10k ticking components vs plain loop", "BM_FrameOfTickingComponents", "BM_PlainLoopOverTheSameComponents",
     nullptr, 0},
    {"level frame, 200 monsters vs bare", "BM_GameToBareRatio", nullptr, "ratio", 0},
    {"particles vs plain loop", "BM_ParticleEmitterStep", "BM_PlainLoopOverTheSameParticles", nullptr, 0},
};

struct Samples {
  std::vector<double> perItem;                          // seconds per item (or per iteration)
  std::map<std::string, std::vector<double>> counters;  // plain counters, one value per repetition
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// (max - min) / median, in percent.
double Spread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const double median = Median(values);
  return median > 0 ? (*high - *low) / median * 100 : 0;
}

// The name a goal uses: without the iteration and repetition settings.
std::string GoalName(const std::string& runName) {
  static const std::regex settings("/(iterations|repeats|min_time|manual_time|real_time)(:[0-9.]+)?");
  return std::regex_replace(runName, settings, "");
}

// Shows what the console reporter would, aggregates only when repeated, and keeps every
// repetition for the table.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  bool ReportContext(const Context& context) override { return ConsoleReporter::ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      Samples& samples = results[GoalName(run.benchmark_name())];
      const auto items = run.counters.find("items_per_second");
      samples.perItem.push_back(items != run.counters.end() && items->second.value > 0
                                    ? 1.0 / items->second.value
                                    : run.real_accumulated_time / static_cast<double>(run.iterations));
      for (const auto& [name, counter] : run.counters)
        if (counter.flags == benchmark::Counter::kDefaults) samples.counters[name].push_back(counter.value);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  void PrintSummary() const {
    std::printf("\n%-44s %8s %8s %8s %7s  %s\n", "goal", "ratio", "spread", "limit", "reps", "");
    int failed = 0;
    for (const Goal& goal : goals) {
      std::optional<double> ratio;
      double spread = 0;
      size_t reps = 0;
      const auto top = results.find(goal.numerator);
      if (goal.denominator == nullptr) {
        if (top != results.end())
          if (const auto it = top->second.counters.find(goal.counter); it != top->second.counters.end()) {
            ratio = Median(it->second);
            spread = Spread(it->second);
            reps = it->second.size();
          }
      } else if (const auto bottom = results.find(goal.denominator); top != results.end() && bottom != results.end()) {
        ratio = Median(top->second.perItem) / Median(bottom->second.perItem);
        spread = std::max(Spread(top->second.perItem), Spread(bottom->second.perItem));
        reps = std::min(top->second.perItem.size(), bottom->second.perItem.size());
      }
      if (!ratio) {
        std::printf("%-44s %8s %8s %8s %7s  %s\n", goal.title, "-", "-", "-", "-", "not run");
        continue;
      }
      const char* verdict = goal.limit == 0 ? "info" : (*ratio <= goal.limit ? "pass" : "FAIL");
      if (goal.limit != 0 && *ratio > goal.limit) ++failed;
      char limit[16] = "-";
      if (goal.limit != 0) std::snprintf(limit, sizeof limit, "%.2f", goal.limit);
      std::printf("%-44s %7.2fx %7.0f%% %8s %7zu  %s\n", goal.title, *ratio, spread, limit, reps, verdict);
    }
    std::printf("spread: (max - min) / median of the repetitions, the wider of the two sides\n");
    if (failed > 0) std::printf("%d goal(s) not met\n", failed);
  }

 private:
  std::map<std::string, Samples> results;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults first, so that options given on the command line override them.
  std::vector<char*> args{argv[0]};
  static char repetitions[] = "--benchmark_repetitions=5";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.push_back(repetitions);
  args.push_back(interleave);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
