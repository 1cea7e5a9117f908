#include "app/HeadlessRunner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "app/GameConfig.h"
#include "app/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/core/World.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/SceneLoader.h"
#include "platform/headless/Journal.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/log/LogStream.h"
#include "platform/services/Services.h"

namespace qd {

namespace {

// Registration is process-wide and must happen once: the engine's classes first, since game
// classes derive from and refer to them.
void RegisterAllTypes() {
  static const bool registered = [] {
    RegisterEngineTypes();
    RegisterGameTypes();
    return true;
  }();
  (void)registered;
}

// The data folder of the run: the one given, created when missing, or a fresh temporary one
// that goes away with the run.
class DataFolder {
 public:
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  DataFolder() = default;
  ~DataFolder() {
    if (temporary) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }

  // Returns an empty string, or what went wrong.
  std::string Open(const std::optional<std::string>& given) {
    std::error_code ec;
    if (given) {
      path = *given;
      std::filesystem::create_directories(path, ec);
      if (!std::filesystem::is_directory(path, ec)) return path.string() + ": cannot use as data folder";
      return {};
    }
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / "quizdelve-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
      return name + ": cannot create a temporary data folder: " + std::strerror(errno);
    path = name;
    temporary = true;
    return {};
  }

  std::filesystem::path path;

 private:
  bool temporary = false;
};

// Watches the log stream for entries that make the run fail.
class ErrorWatch {
 public:
  ErrorWatch() {
    id = LogStream::Instance().Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type != LogType::Error && type != LogType::Exception) return;
      if (count++ == 0) first = std::string(LogTypeName(type)) + ": " + message;
    });
  }
  ~ErrorWatch() { LogStream::Instance().Unsubscribe(id); }
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  int count = 0;
  std::string first;

 private:
  int id = 0;
};

// The game's fields, then every stored preference. It is the journal's last line.
void WriteFinalState(Journal& journal, const Services& services, const PrefsStore& prefs) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  services.WriteState(state);
  nlohmann::ordered_json stored = nlohmann::ordered_json::object();
  for (const auto& [key, value] : prefs.All()) stored[key] = value;
  state["prefs"] = stored;
  journal.Unsubscribe();
  journal.Write("state", state);
}

std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

}  // namespace

int HeadlessRunner::Run(std::ostream& err) {
  // Everything a run reads is checked before the game starts, so bad input never half-runs.
  GameConfig config;
  std::optional<ScriptPlayer> script;
  try {
    config = GameConfig::Load(options.contentDir);
    if (options.scriptFile) script = ScriptPlayer::Load(*options.scriptFile);
  } catch (const std::exception& e) {
    err << "quizdelve: " << OneLine(e.what()) << '\n';
    return exitBadInput;
  }
  DataFolder data;
  if (std::string problem = data.Open(options.dataDir); !problem.empty()) {
    err << "quizdelve: " << OneLine(problem) << '\n';
    return exitBadInput;
  }

  RegisterAllTypes();
  SceneLoader loader(config.contentDir);  // outlives the world, which builds scenes with it
  RegisterEngineAssetLoaders(loader.Assets());
  World world;
  std::unique_ptr<Journal> journal;
  if (options.journalFile) {
    try {
      journal = std::make_unique<Journal>(*options.journalFile, world.time);
    } catch (const std::exception& e) {
      err << "quizdelve: " << OneLine(e.what()) << '\n';
      return exitBadInput;
    }
  }

  // Listening starts before anything can log: a damaged preference file already counts.
  ErrorWatch errors;
  if (journal) journal->Subscribe(LogStream::Instance());

  world.random.Seed(options.seed);
  world.SetSceneBuilder(loader.Builder());

  PrefsStore prefs(data.path / "prefs.json");
  Services services(world);
  services.prefs = &prefs;
  services.settings = config.settings;
  services.AppEvents().OpenFile(data.path / AppEventsService::fileName);
  if (journal) {
    services.AppEvents().AddListener([&journal](const std::string& name, const AppEventsService::Params* params) {
      journal->Write("event", AppEventsService::JournalFields(name, params));
    });
  }
  for (const auto& [key, value] : options.prefs) prefs.SetInt(key, value);

  world.LoadSceneAdditive(config.firstScene);  // built at the start of the first frame
  if (script) world.AddStage(FrameStage::Input, [&script](World& w) { script->RunFrameActions(w); });

  const int64_t frames = options.FrameCount();
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (script) script->QueueFrameInput(world, world.time.realtimeSinceStartup + static_cast<double>(frameSeconds));
    world.Frame(frameSeconds);
  }

  if (journal) WriteFinalState(*journal, services, prefs);

  if (errors.count > 0) {
    err << "quizdelve: " << errors.count << (errors.count == 1 ? " error" : " errors")
        << " reached the log during the run; the first: " << OneLine(errors.first) << '\n';
    return exitErrorsLogged;
  }
  if (journal && journal->Failed()) return exitErrorsLogged;
  return exitClean;
}

}  // namespace qd
