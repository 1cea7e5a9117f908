#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/Bot.h"
#include "app/GameConfig.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "platform/core/World.h"
#include "platform/data/DataFolderLock.h"
#include "platform/data/PrefsStore.h"
#include "platform/data/SceneLoader.h"
#include "platform/services/Services.h"

namespace qd {

// What every runner does to set a game up and to close it, whatever drives its frames: the
// content's game.json and the script read before anything runs, the data folder, the type
// registration, the scene loader, the world with its seed, the preference store and services,
// the first scene built and checked, the script and bot stages, and the closing error line.
// A runner adds its backend's services and stages between those steps and calls Step once
// per frame of its loop. One session per process (type registration is process-wide).
class GameSession {
 public:
  // Exit statuses of a run.
  static constexpr int exitClean = 0;
  static constexpr int exitErrorsLogged = 1;  // an Error or Exception reached the log, or an output file failed
  static constexpr int exitBadInput = 2;      // unreadable content (an empty question bank too), script or data folder

  static constexpr float fixedFrameSeconds = 1.0f / 60.0f;  // [s of real time] one frame of a fixed-step run

  explicit GameSession(Options options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Reads game.json and the script, then opens the data folder: --data (created when missing),
  // else `defaultDataDir`, else a fresh temporary folder that goes away with the session (an
  // empty `defaultDataDir` means the system offers none). False after one line on `err`.
  bool ReadInputs(std::ostream& err, const std::optional<std::filesystem::path>& defaultDataDir = std::nullopt);

  // Registers the game's types and makes the loader and the seeded world. From here on the
  // session counts the Error and Exception entries of the log stream.
  void MakeWorld();

  // The preference store in the data folder, the game's settings and content folder, the
  // analytics file; then the --pref values are written. A backend installs its own services
  // right after this, before anyone adds listeners.
  void StartServices();

  // Builds the first scene and runs its creation work before the first frame. False after one
  // line on `err` when play cannot start: a first scene that could not be built, or a trivia
  // combat left without questions.
  bool LoadFirstScene(std::ostream& err);

  // The script's and the bot's input stages, in that order, when the options ask for them.
  void AddPlayers();

  // One frame of `realSeconds` [s of real time, capped by the world]: the script's pointer and
  // key actions due by then are queued, then the world runs the frame.
  void Step(float realSeconds);

  // The closing line when errors reached the log ("N errors reached the log during the run;
  // the first: ..."), on `err`. Returns exitErrorsLogged then, else `status`.
  int Finish(std::ostream& err, int status) const;

  // Control characters escaped, so that each problem stays one line on the terminal.
  static std::string OneLine(std::string text);

  const Options& GetOptions() const { return options; }
  const GameConfig& Config() const { return config; }
  const std::filesystem::path& DataDir() const { return dataDir; }
  World& GetWorld() { return *world; }
  Services& GetServices() { return *services; }
  const PrefsStore& Prefs() const { return *prefs; }
  PrefsStore& Prefs() { return *prefs; }

 private:
  class ErrorCount;

  // Holds the data folder for this session; false after one line when another game holds it.
  bool LockDataFolder(std::ostream& err);

  Options options;
  GameConfig config;
  std::optional<ScriptPlayer> script;
  std::filesystem::path dataDir;
  bool temporaryDataDir = false;
  DataFolderLock dataLock;  // held for the whole session
  // Declared in the order they are made; they go in reverse.
  std::unique_ptr<SceneLoader> loader;  // outlives the world, which builds scenes with it
  std::unique_ptr<World> world;
  std::unique_ptr<ErrorCount> errors;
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<Services> services;
  std::optional<Bot> bot;
};

}  // namespace qd
