// Loading a large question bank: our reader (parse, check and build every record) against
// simdjson's bare on-demand parse of the same bytes, which only touches each value, and against
// nlohmann-json's DOM parse. The ratios are the counters of BM_QuestionBankRatios.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "combat/JSONReader.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qd {
namespace {

constexpr int bankSize = 100000;

// A bank shaped like the shipped file: short ids and subjects, a sentence of a question, four
// short options, now and then an escape or a non-ASCII letter, and a member the game ignores.
std::string MakeBank(int count) {
  static const char* const subjects[] = {"Geography",   "Science",  "Space",         "History", "Nature",
                                         "Mathematics", "Language", "Art and Music", "Sports",  "Food"};
  static const char* const words[] = {
      "which",  "river",   "planet",         "ancient",  "largest",  "colour", "city",    "animal",      "number",
      "famous", "painter", "ocean",          "mountain", "century",  "island", "metal",   "caf\xC3\xA9", "the",
      "of",     "in",      "\\\"quoted\\\"", "first",    "smallest", "north",  "language"};
  std::mt19937 random(20240611u);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto phrase = [&](int minWords, int maxWords) {
    std::string text;
    const int n = minWords + pick(maxWords - minWords + 1);
    for (int i = 0; i < n; ++i) {
      if (i > 0) text += ' ';
      text += words[pick(static_cast<int>(std::size(words)))];
    }
    return text;
  };
  std::string bank = "{\n  \"trivia\": [\n";
  for (int i = 0; i < count; ++i) {
    bank += "    {\"questionID\": \"bank-" + std::to_string(i) + "\", \"questionType\": \"";
    bank += subjects[pick(static_cast<int>(std::size(subjects)))];
    bank += "\", \"questionText\": \"" + phrase(6, 14) + "?\", \"options\": [";
    for (int o = 0; o < 4; ++o) bank += (o ? ", \"" : "\"") + phrase(1, 3) + "\"";
    bank += "], \"answer\": 0";
    if (i % 10 == 0) bank += ", \"note\": {\"by\": \"bench\", \"tags\": [1, 2]}";
    bank += (i + 1 < count) ? "},\n" : "}\n";
  }
  bank += "  ]\n}\n";
  return bank;
}

const std::string& Bank() {
  static const std::string bank = MakeBank(bankSize);
  return bank;
}

// --- the ways to read it -------------------------------------------------------------------

// The loaded list is handed out so that freeing it stays outside the time measured: that is
// the end of the list's life, not part of loading it.
std::vector<KRQuestion> LoadWithReader(const std::string& text) {
  KRTrivia file;
  std::string error;
  std::vector<std::string> warnings;
  if (!JSONReader::ParseQuestions(text, "bank.json", file, error, warnings)) throw std::runtime_error(error);
  return std::move(file.trivia);
}

// Gives freed memory back, so that each load starts from a heap like the game's at start-up:
// a load pays for the fresh pages its records take, and not for (glibc's merging of) the
// blocks the previous one freed.
void SettleHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

namespace od = simdjson::ondemand;

// Every value read once, keys only looked at: the least work any on-demand reader does.
uint64_t Touch(od::value value) {
  uint64_t sum = 0;
  switch (value.type().value()) {
    case od::json_type::array:
      for (auto element : value.get_array()) sum += Touch(element.value());
      break;
    case od::json_type::object:
      for (auto field : value.get_object()) {
        sum += static_cast<unsigned char>(*field.key().value().raw());
        sum += Touch(field.value());
      }
      break;
    case od::json_type::string:
      sum += value.get_string().value().size();
      break;
    case od::json_type::number:
      sum += static_cast<uint64_t>(value.get_double().value());
      break;
    case od::json_type::boolean:
      sum += value.get_bool().value();
      break;
    case od::json_type::null:
      sum += value.is_null().value();
      break;
  }
  return sum;
}

uint64_t TouchAll(od::parser& parser, const simdjson::padded_string& text) {
  od::document doc = parser.iterate(text).value();
  uint64_t sum = 0;
  for (auto field : doc.get_object()) {
    sum += static_cast<unsigned char>(*field.key().value().raw());
    sum += Touch(field.value());
  }
  return sum;
}

// What a single load of these bytes needs at the least: a padded copy and a parser of its own,
// as the reader makes them.
uint64_t TouchOnce(const std::string& text) {
  const simdjson::padded_string padded(text);
  od::parser parser;
  return TouchAll(parser, padded);
}

size_t ParseWithNlohmann(const std::string& text) { return nlohmann::json::parse(text)["trivia"].size(); }

void SetSizes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Bank().size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * bankSize);
}

// --- one benchmark each ----------------------------------------------------------------------

void BM_QuestionBankReader(benchmark::State& state) {
  const std::string& text = Bank();
  for (auto _ : state) {
    std::vector<KRQuestion> questions = LoadWithReader(text);
    state.PauseTiming();
    questions = {};
    SettleHeap();
    state.ResumeTiming();
  }
  SetSizes(state);
}
BENCHMARK(BM_QuestionBankReader)->Unit(benchmark::kMillisecond);

// The baseline at its best: the bytes already padded and the parser's buffers reused.
void BM_QuestionBankSimdjsonBare(benchmark::State& state) {
  const simdjson::padded_string text(Bank());
  od::parser parser;
  for (auto _ : state) benchmark::DoNotOptimize(TouchAll(parser, text));
  SetSizes(state);
}
BENCHMARK(BM_QuestionBankSimdjsonBare)->Unit(benchmark::kMillisecond);

void BM_QuestionBankSimdjsonBareOnce(benchmark::State& state) {
  const std::string& text = Bank();
  for (auto _ : state) {
    benchmark::DoNotOptimize(TouchOnce(text));
    state.PauseTiming();
    SettleHeap();
    state.ResumeTiming();
  }
  SetSizes(state);
}
BENCHMARK(BM_QuestionBankSimdjsonBareOnce)->Unit(benchmark::kMillisecond);

void BM_QuestionBankNlohmann(benchmark::State& state) {
  const std::string& text = Bank();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseWithNlohmann(text));
    state.PauseTiming();
    SettleHeap();
    state.ResumeTiming();
  }
  SetSizes(state);
}
BENCHMARK(BM_QuestionBankNlohmann)->Unit(benchmark::kMillisecond);

// All of them interleaved in each iteration, so that drift in the machine's speed hits each
// alike. The benchmark's own time is the reader's; the counters are the reader's time over
// each baseline's.
void BM_QuestionBankRatios(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
  };
  const std::string& text = Bank();
  const simdjson::padded_string padded(text);
  od::parser parser;
  double reader = 0, bare = 0, bareOnce = 0, dom = 0;
  for (auto _ : state) {
    SettleHeap();
    const auto t0 = Clock::now();
    std::vector<KRQuestion> questions = LoadWithReader(text);
    const auto t1 = Clock::now();
    questions = {};
    SettleHeap();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(TouchAll(parser, padded));
    const auto t3 = Clock::now();
    SettleHeap();
    const auto t4 = Clock::now();
    benchmark::DoNotOptimize(TouchOnce(text));
    const auto t5 = Clock::now();
    SettleHeap();
    const auto t6 = Clock::now();
    benchmark::DoNotOptimize(ParseWithNlohmann(text));
    const auto t7 = Clock::now();
    reader += seconds(t0, t1);
    bare += seconds(t2, t3);
    bareOnce += seconds(t4, t5);
    dom += seconds(t6, t7);
    state.SetIterationTime(seconds(t0, t1));
  }
  state.counters["over_simdjson_bare"] = reader / bare;
  state.counters["over_simdjson_bare_once"] = reader / bareOnce;
  state.counters["over_nlohmann"] = reader / dom;
  SetSizes(state);
}
BENCHMARK(BM_QuestionBankRatios)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace qd
