#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/GameConfig.h"
#include "app/Options.h"
#include "platform/headless/ScriptPlayer.h"

namespace qd {

class PrefsStore;
class Services;

// What the headless and the window runner do alike before the first frame.
class RunSetup {
 public:
  // Newlines turned into spaces, so that each problem stays one line on the terminal.
  static std::string OneLine(std::string text);

  // Reads the content folder's game.json and the script, if there is one, so that bad input is
  // found before anything runs. False after one line on `err`.
  static bool LoadInputs(const Options& options, GameConfig& config, std::optional<ScriptPlayer>& script,
                         std::ostream& err);

  // The services every run has: `prefs` (stored in `dataDir`), the game's settings and content
  // folder, the analytics file in `dataDir`; then the --pref values are written.
  static void UseStandardServices(Services& services, PrefsStore& prefs, const GameConfig& config,
                                  const std::filesystem::path& dataDir, const Options& options);
};

}  // namespace qd
