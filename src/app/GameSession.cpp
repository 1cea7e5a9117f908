/*
 * Carries one game from its command-line options to an exit status. Each step builds on the
 * members filled by the one before: the inputs give the configuration and data folder, the world
 * is made from the configuration, the services point into the world and the preference store, and
 * the first scene needs them all. Setup steps that can fail print one line and return false,
 * leaving the destructor to clean up whatever exists by then. While frames run, a log listener
 * counts errors, and the count decides the final status.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ostream>
#include <system_error>

#include "app/CombatScreen.h"
#include "combat/JSONReader.h"
#include "combat/QFTriviaCombat.h"
#include "flow/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/log/LogStream.h"
#include "platform/math/TextFormat.h"
#include "platform/time/Time.h"

namespace qd {

namespace {

// Why play cannot start with the scenes loaded so far: a trivia combat with no question to
// ask, which would fail at its first question. Empty when every combat has questions.
std::string EmptyQuestionBank(const World& world, const std::filesystem::path& contentDir) {
  // Looks at what the scene's creation work left behind, so it is meaningful only after the scene
  // has been built and woken. The first live combat without questions decides the answer; the rest
  // of the code only finds the most helpful reason for it.
  for (Component* component : world.AllComponents()) {
    const auto* combat = dynamic_cast<const QFTriviaCombat*>(component);
    if (combat == nullptr || combat->IsDestroyed() || !combat->questions.empty()) continue;
    const JSONReader* reader = nullptr;
    for (Component* other : world.AllComponents()) {
      const auto* candidate = dynamic_cast<const JSONReader*>(other);
      // Readers point at their combat, not the other way round, hence the search over all
      // components. If several readers name this combat, the last one found is reported.
      if (candidate != nullptr && !candidate->IsDestroyed() && candidate->triviaCombat.Get() == combat)
        reader = candidate;
    }
    const std::string prefix = "the trivia combat has no questions: ";
    if (reader == nullptr) return prefix + "no JSONReader fills it (object '" + combat->GetObject().name + "')";
    if (!reader->GetObject().IsActiveInHierarchy())
      return prefix + "its JSONReader (object '" + reader->GetObject().name + "') is inactive, so no file was read";
    const std::string file = (contentDir / reader->jsonFile).string();
    // The reader names the file as the scene gives it; the full path says which folder.
    if (const std::string& loadError = reader->LoadError(); !loadError.empty()) {
      // Swaps the scene's short file name for the full path and keeps the rest: "a.json: bad"
      // becomes "<content folder>/a.json: bad". Other messages are passed on whole.
      if (loadError.starts_with(reader->jsonFile + ":"))
        return prefix + file + loadError.substr(reader->jsonFile.size());
      return prefix + loadError;
    }
    return prefix + file + ": no question in it can be asked (each needs a questionText and " +
           std::to_string(KRQuestion::minOptions) + " options)";
  }
  return {};
}

}  // namespace

// Counts the log stream's entries that make the run fail, keeping the first.
class GameSession::ErrorCount {
 public:
  // The listener captures `this`, so the object must stay at one address until it unsubscribes;
  // that is why copying is deleted.
  ErrorCount() {
    id = LogStream::Instance().Subscribe([this](const std::string& message, const std::string&, LogType type) {
      if (type != LogType::Error && type != LogType::Exception) return;
      if (count++ == 0) first = std::string(LogTypeName(type)) + ": " + message;
    });
  }
  ~ErrorCount() { LogStream::Instance().Unsubscribe(id); }
  ErrorCount(const ErrorCount&) = delete;
  ErrorCount& operator=(const ErrorCount&) = delete;

  int count = 0;
  std::string first;

 private:
  int id = 0;
};

GameSession::GameSession(Options givenOptions) : options(std::move(givenOptions)) {}

GameSession::~GameSession() {
  // The game goes first: it may still write to the data folder while it closes.
  bot.reset();
  // Services hold a raw pointer to the preference store, so they must go before it.
  services.reset();
  prefs.reset();
  errors.reset();
  world.reset();
  loader.reset();
  // Set only for a folder made by mkdtemp, since everything below it is deleted here. A folder
  // chosen by the user must never set this flag. Failure to delete is ignored.
  if (temporaryDataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
}

std::string GameSession::OneLine(std::string text) { return TextFormat::Shown(text); }

bool GameSession::ReadInputs(std::ostream& err, const std::optional<std::filesystem::path>& defaultDataDir) {
  try {
    // Content and script are read before the data folder is touched, so a bad input leaves no new
    // folder behind.
    config = GameConfig::Load(options.contentDir);
    if (options.scriptFile) script = ScriptPlayer::Load(*options.scriptFile);
  } catch (const std::exception& e) {
    err << "quizdelve: " << OneLine(e.what()) << '\n';
    return false;
  }

  std::error_code ec;
  if (!options.dataDir && !defaultDataDir) {
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / "quizdelve-XXXXXX").string();
    // mkdtemp replaces the six X's inside `name` itself, so the real folder name can be read from
    // it only after the call.
    if (::mkdtemp(name.data()) == nullptr) {
      err << "quizdelve: " << name << ": cannot create a temporary data folder: " << std::strerror(errno) << '\n';
      return false;
    }
    dataDir = name;
    temporaryDataDir = true;
    return LockDataFolder(err);
  }
  dataDir = options.dataDir ? std::filesystem::path(*options.dataDir) : *defaultDataDir;
  if (dataDir.empty()) {
    err << "quizdelve: no user data folder: cannot use as data folder\n";
    return false;
  }
  std::filesystem::create_directories(dataDir, ec);
  // The error code of the creation is not consulted; this test settles every case, including a
  // plain file standing where the folder should be.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    err << "quizdelve: " << OneLine(dataDir.string()) << ": cannot use as data folder\n";
    return false;
  }
  return LockDataFolder(err);
}

bool GameSession::LockDataFolder(std::ostream& err) {
  // Two games on one folder would each rewrite the preference file from their own copy.
  const std::string busy = dataLock.Acquire(dataDir);
  if (busy.empty()) return true;
  err << "quizdelve: " << OneLine(busy) << '\n';
  return false;
}

void GameSession::MakeWorld() {
  RegisterGameTypes();  // the engine's classes too; registering again changes nothing
  loader = std::make_unique<SceneLoader>(config.contentDir);
  RegisterEngineAssetLoaders(loader->Assets());
  world = std::make_unique<World>();
  // Counting starts before the services and the first scene, so errors logged while those are set
  // up count too.
  errors = std::make_unique<ErrorCount>();
  // Seeded before any scene is built, so random draws made during creation already follow the
  // seed.
  world->random.Seed(options.seed);
  world->SetSceneBuilder(loader->Builder());
}

void GameSession::StartServices() {
  prefs = std::make_unique<PrefsStore>(dataDir / "prefs.json");
  services = std::make_unique<Services>(*world);
  services->prefs = prefs.get();
  services->settings = config.settings;
  services->contentDir = config.contentDir;
  services->dataDir = dataDir;
  services->AppEvents().OpenFile(dataDir / AppEventsService::fileName);
  // Written after the store has opened its file, so these values replace stored ones; for a
  // repeated key the last one stands.
  for (const auto& [key, value] : options.prefs) prefs->SetInt(key, value);
}

bool GameSession::LoadFirstScene(std::ostream& err) {
  // A first scene that cannot be built stops the run here rather than playing an empty world.
  std::string buildError;
  // A second, short-lived listener beside ErrorCount: it keeps the first error text for the
  // message below. It captures a local by reference, so it must be unsubscribed before this
  // function returns.
  const int listening =
      LogStream::Instance().Subscribe([&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Error && buildError.empty()) buildError = message;
      });
  world->LoadSceneAdditive(config.firstScene);
  world->ProcessSceneLoads();
  LogStream::Instance().Unsubscribe(listening);
  // The scene's presence decides, not the log. A scene that was built but logged errors still
  // plays, and Finish reports those errors.
  if (world->FindScene(config.firstScene) == nullptr) {
    err << "quizdelve: "
        << OneLine(buildError.empty() ? "the first scene '" + config.firstScene + "' could not be loaded" : buildError)
        << '\n';
    return false;
  }
  const std::string cannotPlay = EmptyQuestionBank(*world, config.contentDir);
  if (cannotPlay.empty()) return true;
  err << "quizdelve: " << OneLine(cannotPlay) << '\n';
  return false;
}

void GameSession::AddPlayers() {
  if (script) {
    script->SetAnswerHandler([](World& w, bool correct) { return CombatScreen::ClickAnswer(w, correct); });
    world->AddStage(FrameStage::Input, [this](World& w) { script->RunFrameActions(w); });
  }
  if (options.bot) {
    bot.emplace(options.botAnswers, options.seed);
    world->AddStage(FrameStage::Input, [this](World& w) { bot->Act(w); });
  }
}

void GameSession::Step(float realSeconds) {
  // The frame's real time as World::Frame will count it (capped there).
  if (script)
    script->QueueFrameInput(
        *world, world->time.realtimeSinceStartup + static_cast<double>(std::min(realSeconds, Time::maxFrameTime)));
  world->Frame(realSeconds);
}

int GameSession::Finish(std::ostream& err, int status) const {
  // `errors` is null until MakeWorld has run. Once an error is counted, its status replaces the
  // one passed in, even one that was not clean.
  if (!errors || errors->count == 0) return status;
  err << "quizdelve: " << errors->count << (errors->count == 1 ? " error" : " errors")
      << " reached the log during the run; the first: " << OneLine(errors->first) << '\n';
  return exitErrorsLogged;
}

}  // namespace qd
