/*
 * Does the shared preparation of a run in two steps: LoadInputs reads and checks the input files,
 * then UseStandardServices wires the loaded configuration into the services.
 */
#include "app/RunSetup.h"

#include <exception>
#include <ostream>

#include "platform/data/PrefsStore.h"
#include "platform/services/Services.h"

namespace qd {

std::string RunSetup::OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

bool RunSetup::LoadInputs(const Options& options, GameConfig& config, std::optional<ScriptPlayer>& script,
                          std::ostream& err) {
  try {
    // The config is replaced before the script is read, so after a false return it may already
    // hold the new content.
    config = GameConfig::Load(options.contentDir);
    if (options.scriptFile) script = ScriptPlayer::Load(*options.scriptFile);
  } catch (const std::exception& e) {
    err << "quizdelve: " << OneLine(e.what()) << '\n';
    return false;
  }
  return true;
}

void RunSetup::UseStandardServices(Services& services, PrefsStore& prefs, const GameConfig& config,
                                   const std::filesystem::path& dataDir, const Options& options) {
  services.prefs = &prefs;
  services.settings = config.settings;
  services.contentDir = config.contentDir;
  services.AppEvents().OpenFile(dataDir / AppEventsService::fileName);
  // Written in command line order, so the last value of a repeated key stands.
  for (const auto& [key, value] : options.prefs) prefs.SetInt(key, value);
}

}  // namespace qd
