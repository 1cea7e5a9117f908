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

#include "app/Bot.h"
#include "app/CombatScreen.h"
#include "app/GameConfig.h"
#include "flow/RegisterGameTypes.h"
#include "app/RunSetup.h"
#include "combat/JSONReader.h"
#include "combat/QFTriviaCombat.h"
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

// The first Error entry on the log stream while it lives, preferring one written by the
// question loader (its line names the question file and the place).
class LoadErrorWatch {
 public:
  LoadErrorWatch() {
    id = LogStream::Instance().Subscribe([this](const std::string& message, const std::string& trace, LogType type) {
      if (type != LogType::Error) return;
      if (first.empty()) first = message;
      if (fromQuestionLoader.empty() && trace.starts_with("JSONReader.")) fromQuestionLoader = message;
    });
  }
  ~LoadErrorWatch() { LogStream::Instance().Unsubscribe(id); }
  LoadErrorWatch(const LoadErrorWatch&) = delete;
  LoadErrorWatch& operator=(const LoadErrorWatch&) = delete;

  const std::string& Best() const { return fromQuestionLoader.empty() ? first : fromQuestionLoader; }

 private:
  int id = 0;
  std::string first;
  std::string fromQuestionLoader;
};

// Why play cannot start with the scenes loaded so far: a trivia combat with no question to
// ask, which would fail at its first question. Empty when every combat has questions.
std::string EmptyQuestionBank(const World& world, const std::filesystem::path& contentDir,
                              const std::string& loadError) {
  for (Component* component : world.AllComponents()) {
    const auto* combat = dynamic_cast<const QFTriviaCombat*>(component);
    if (combat == nullptr || combat->IsDestroyed() || !combat->questions.empty()) continue;
    const JSONReader* reader = nullptr;
    for (Component* other : world.AllComponents()) {
      const auto* candidate = dynamic_cast<const JSONReader*>(other);
      if (candidate != nullptr && !candidate->IsDestroyed() && candidate->triviaCombat.Get() == combat)
        reader = candidate;
    }
    const std::string prefix = "the trivia combat has no questions: ";
    if (reader == nullptr) return prefix + "no JSONReader fills it (object '" + combat->GetObject().name + "')";
    if (!reader->GetObject().IsActiveInHierarchy())
      return prefix + "its JSONReader (object '" + reader->GetObject().name + "') is inactive, so no file was read";
    const std::string file = (contentDir / reader->jsonFile).string();
    // The reader names the file as the scene gives it; the full path says which folder.
    if (!loadError.empty()) {
      if (loadError.starts_with(reader->jsonFile + ":"))
        return prefix + file + loadError.substr(reader->jsonFile.size());
      return prefix + loadError;
    }
    return prefix + file + ": no question in it can be asked (each needs a questionText and " +
           std::to_string(JSONReader::minOptions) + " options)";
  }
  return {};
}

// Removes a strike listener when the run ends.
class StrikeSubscription {
 public:
  StrikeSubscription() = default;
  StrikeSubscription(const StrikeSubscription&) = delete;
  StrikeSubscription& operator=(const StrikeSubscription&) = delete;
  ~StrikeSubscription() { Reset(); }
  void Set(int listener) {
    Reset();
    id = listener;
  }
  void Reset() {
    if (id != 0) QFTriviaCombat::RemoveStrikeListener(id);
    id = 0;
  }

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

}  // namespace

int HeadlessRunner::Run(std::ostream& err) {
  // Everything a run reads is checked before the game starts, so bad input never half-runs.
  GameConfig config;
  std::optional<ScriptPlayer> script;
  if (!RunSetup::LoadInputs(options, config, script, err)) return exitBadInput;
  DataFolder data;
  if (std::string problem = data.Open(options.dataDir); !problem.empty()) {
    err << "quizdelve: " << RunSetup::OneLine(problem) << '\n';
    return exitBadInput;
  }

  RegisterGameTypes();                    // the engine's classes too; registering again changes nothing
  SceneLoader loader(config.contentDir);  // outlives the world, which builds scenes with it
  RegisterEngineAssetLoaders(loader.Assets());
  World world;
  std::unique_ptr<Journal> journal;
  if (options.journalFile) {
    try {
      journal = std::make_unique<Journal>(*options.journalFile, world.time);
    } catch (const std::exception& e) {
      err << "quizdelve: " << RunSetup::OneLine(e.what()) << '\n';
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
  RunSetup::UseStandardServices(services, prefs, config, data.path, options);
  if (journal) {
    services.AppEvents().AddListener([&journal](const std::string& name, const AppEventsService::Params* params) {
      journal->Write("event", AppEventsService::JournalFields(name, params));
    });
    services.Haptics().AddListener(
        [&journal](HapticImpact impact) { journal->Write("haptic", HapticsService::JournalFields(impact)); });
    services.Urls().AddListener(
        [&journal](const std::string& address) { journal->Write("url", UrlOpener::JournalFields(address)); });
  }

  StrikeSubscription strikes;
  if (journal) {
    strikes.Set(QFTriviaCombat::AddStrikeListener(world, [&journal](const QFTriviaCombat::StrikeReport& report) {
      journal->Write("strike", QFTriviaCombat::StrikeJournalFields(report));
    }));
  }

  // The first scene is built and wakes up before the first frame, so what its creation work
  // filled in can be checked before anything plays.
  world.LoadSceneAdditive(config.firstScene);
  std::string cannotPlay;
  {
    LoadErrorWatch loadErrors;
    world.ProcessSceneLoads();
    cannotPlay = EmptyQuestionBank(world, config.contentDir, loadErrors.Best());
  }
  if (!cannotPlay.empty()) {
    strikes.Reset();
    if (journal) WriteFinalState(*journal, services, prefs);
    err << "quizdelve: " << RunSetup::OneLine(cannotPlay) << '\n';
    return exitBadInput;
  }

  if (script) {
    script->SetAnswerHandler([](World& w, bool correct) { return CombatScreen::ClickAnswer(w, correct); });
    world.AddStage(FrameStage::Input, [&script](World& w) { script->RunFrameActions(w); });
  }
  std::optional<Bot> bot;
  if (options.bot) {
    bot.emplace(options.botAnswers, options.seed);
    world.AddStage(FrameStage::Input, [&bot](World& w) { bot->Act(w); });
  }

  const int64_t frames = options.FrameCount();
  for (int64_t frame = 0; frame < frames; ++frame) {
    if (script) script->QueueFrameInput(world, world.time.realtimeSinceStartup + static_cast<double>(frameSeconds));
    world.Frame(frameSeconds);
  }

  strikes.Reset();
  if (journal) WriteFinalState(*journal, services, prefs);

  if (errors.count > 0) {
    err << "quizdelve: " << errors.count << (errors.count == 1 ? " error" : " errors")
        << " reached the log during the run; the first: " << RunSetup::OneLine(errors.first) << '\n';
    return exitErrorsLogged;
  }
  if (journal && journal->Failed()) return exitErrorsLogged;
  return exitClean;
}

}  // namespace qd
