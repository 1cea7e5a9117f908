// Loading a scene file of 5,000 objects through the scene loader, against parsing the same
// bytes with nlohmann-json alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/SceneLoader.h"
#include "platform/data/TypeBuilder.h"

namespace qd {
namespace {

constexpr int kObjects = 5000;

// A typical level object: a few plain fields and a reference to a sibling.
class BenchProp : public Component {
 public:
  int32_t hits = 0;
  float speed = 1;
  std::string label;
  Vector3 offset;
  Ref<Object> partner;
  // Ties each JSON field name to its member. The names must match the keys BenchContent writes
  // under "fields", and the type name must match its "type" entry. It has to run before the first
  // scene load.
  static void Register() {
    TypeBuilder<BenchProp>("BenchProp")
        .Field("hits", &BenchProp::hits)
        .Field("speed", &BenchProp::speed)
        .Field("label", &BenchProp::label)
        .Field("offset", &BenchProp::offset)
        .Field("partner", &BenchProp::partner);
  }
};

// Writes content/scenes/Bench.scene.json under a temporary folder once per process.
const std::filesystem::path& BenchContent() {
  // The initializer runs on the first call only, so whichever benchmark comes first writes the
  // file and the other gets the same path back.
  static const std::filesystem::path dir = [] {
    auto root = std::filesystem::temp_directory_path() / "quizdelve-scene-bench";
    std::filesystem::create_directories(root / "scenes");
    nlohmann::json objects = nlohmann::json::array();
    // Values vary with i so that the objects differ: object 10 stands at (5, 0, -2.5), and object
    // 725 is turned by 725 % 360 = 5. The partner is the previous object, so Prop7 refers to
    // Prop6. Prop0 has no predecessor and takes Prop1, the one reference to an object later in the
    // file.
    for (int i = 0; i < kObjects; ++i) {
      objects.push_back({{"name", "Prop" + std::to_string(i)},
                         {"transform", {{"position", {i * 0.5, 0, -i * 0.25}}, {"rotation", {0, i % 360, 0}}}},
                         {"components",
                          {{{"type", "BenchProp"},
                            {"fields",
                             {{"hits", i},
                              {"speed", 1.5},
                              {"label", "prop number " + std::to_string(i)},
                              {"offset", {1, 2, 3}},
                              {"partner", {{"ref", "Prop" + std::to_string(i == 0 ? 1 : i - 1)}}}}}}}}});
    }
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the path is returned.
    std::ofstream(root / "scenes" / "Bench.scene.json") << nlohmann::json{{"format", 1}, {"objects", objects}}.dump();
    return root;
  }();
  return dir;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_SceneLoad5000Objects(benchmark::State& state) {
  BenchProp::Register();
  SceneLoader loader(BenchContent());
  for (auto _ : state) {
    // A new world per iteration keeps the count comparable with kObjects, as objects of earlier
    // loads would add to it. Building and destroying the world is part of the time measured.
    World world;
    world.SetSceneBuilder(loader.Builder());
    world.LoadSceneAdditive("Bench");
    world.ProcessSceneLoads();
    if (world.ObjectCount() != kObjects) state.SkipWithError("scene did not load");
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SceneLoad5000Objects)->Unit(benchmark::kMillisecond);

// The floor: reading the file and building nlohmann's document, nothing else.
void BM_BareParseOfTheSameFile(benchmark::State& state) {
  const auto file = BenchContent() / "scenes" / "Bench.scene.json";
  for (auto _ : state) {
    // The file is read again in each iteration, and the document is freed at the end of it, so
    // both costs are in the measured time.
    auto doc = nlohmann::json::parse(ReadAll(file));
    benchmark::DoNotOptimize(doc);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareParseOfTheSameFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qd
