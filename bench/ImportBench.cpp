// Importing large question sets: the CSV and Open Trivia DB importers against a plain loop
// over the same bytes (every byte looked at, lines counted), in time and in peak memory. Peak
// memory is each way's resident peak in a child process of its own, which starts from the same
// heap as this one: the difference is what the importer holds at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "tools/import/CsvFormat.h"
#include "tools/import/OpenTdbFormat.h"

namespace qd::importer {
namespace {

constexpr int rowCount = 100000;

const char* const words[] = {"which",  "river",  "planet",  "ancient", "largest",     "colour", "city", "animal",
                             "number", "famous", "painter", "ocean",   "caf\xC3\xA9", "the",    "of"};

std::string Phrase(std::mt19937& random, int minWords, int maxWords) {
  std::string text;
  const int n = minWords + static_cast<int>(random() % static_cast<unsigned>(maxWords - minWords + 1));
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += words[random() % std::size(words)];
  }
  return text;
}

const std::string& Csv() {
  static const std::string text = [] {
    std::mt19937 random(7u);
    std::string csv = "question,right,wrong1,wrong2,wrong3,explanation,category\n";
    for (int i = 0; i < rowCount; ++i) {
      csv += "\"" + Phrase(random, 6, 14) + ", " + std::to_string(i) + "?\"";
      for (int o = 0; o < 4; ++o) csv += "," + Phrase(random, 1, 3) + " " + std::to_string(o);
      csv += ",\"It is so, \"\"quoted\"\".\",Subject " + std::to_string(i % 12) + "\n";
    }
    return csv;
  }();
  return text;
}

const std::string& OpenTdb() {
  static const std::string text = [] {
    std::mt19937 random(11u);
    std::string json = "{\"response_code\":0,\"results\":[";
    for (int i = 0; i < rowCount; ++i) {
      if (i > 0) json += ",";
      json += "{\"type\":\"multiple\",\"difficulty\":\"easy\",\"category\":\"Science &amp; Nature\",\"question\":\"" +
              Phrase(random, 6, 14) + " &quot;" + std::to_string(i) + "&quot;?\",\"correct_answer\":\"" +
              Phrase(random, 1, 3) + "\",\"incorrect_answers\":[";
      for (int o = 0; o < 3; ++o) json += (o ? ",\"" : "\"") + Phrase(random, 1, 3) + " " + std::to_string(o) + "\"";
      json += "]}";
    }
    return json + "]}";
  }();
  return text;
}

// The least any reader does: every byte looked at once.
size_t PlainLoop(const std::string& text) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n' || c == ',';
  return lines;
}

size_t ImportCsvRows(const std::string& text) { return ImportCsv(text, ImportOptions()).questions.size(); }
size_t ImportOpenTdbRows(const std::string& text) { return ImportOpenTdb(text, ImportOptions()).questions.size(); }

// The resident peak ("VmHWM", KiB) of this process.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The resident peak in KiB of a child that runs `work` once. The child's peak starts from the
// parent's, so it resets its own first (clear_refs 5) and reports back through a pipe.
template <class F>
long ChildPeakKiB(F work) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    malloc_trim(0);  // the parent's freed blocks would hide what the work takes
    std::ofstream("/proc/self/clear_refs") << "5";
    benchmark::DoNotOptimize(work());
    const long peak = PeakKiB();
    (void)!write(fds[1], &peak, sizeof peak);
    _exit(0);
  }
  close(fds[1]);
  long peak = -1;
  if (child > 0 && read(fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(fds[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return peak;
}

template <size_t (*Import)(const std::string&), const std::string& (*Text)()>
void ImportRatios(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = Text();
  double imported = 0, plain = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(Import(text));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(PlainLoop(text));
    const auto t2 = Clock::now();
    imported += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const long importPeak = ChildPeakKiB([&] { return Import(text); });
  const long plainPeak = ChildPeakKiB([&] { return PlainLoop(text); });
  state.counters["time_over_plain_loop"] = imported / plain;
  state.counters["peak_MiB"] = static_cast<double>(importPeak) / 1024.0;
  state.counters["plain_peak_MiB"] = static_cast<double>(plainPeak) / 1024.0;
  state.counters["file_MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ImportCsv100k(benchmark::State& state) { ImportRatios<ImportCsvRows, Csv>(state); }
BENCHMARK(BM_ImportCsv100k)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ImportOpenTdb100k(benchmark::State& state) { ImportRatios<ImportOpenTdbRows, OpenTdb>(state); }
BENCHMARK(BM_ImportOpenTdb100k)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace qd::importer
