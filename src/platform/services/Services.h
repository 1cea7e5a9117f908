#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AppEventsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/Clipboard.h"
#include "platform/services/HapticsService.h"
#include "platform/services/UrlOpener.h"

namespace qd {

class PrefsStore;
class World;

// The engine services of one world, for game code that has a World& and needs a service the
// backend chose (the app fills them in; the game never picks a backend itself). Later services
// (analytics, audio, haptics, clipboard, URL opener) join the preference store here.
//
// Whoever owns the world binds one Services to it for as long as both live (the Services goes
// first): constructing binds, destroying unbinds. The world keeps the binding; a world has at
// most one Services. Pointers are not owned and may be null when the backend offers no such
// service.
class Services {
 public:
  explicit Services(World& world);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The services bound to `world`; throws std::logic_error when none are (a world made by a test
  // that did not bind any), so the failure ends only the operation that asked.
  static Services& Of(const World& world);
  static Services* Find(const World& world);  // null when none are bound

  PrefsStore* prefs = nullptr;
  // The content folder the game was started on; content-relative paths resolve against it.
  std::filesystem::path contentDir;
  // The player's data folder (preferences, journal, question packs); empty when none is known.
  std::filesystem::path dataDir;
  AppEventsService& AppEvents() { return appEvents; }
  AttributionService& Attribution() { return attribution; }
  HapticsService& Haptics() { return haptics; }
  // Headless unless a backend installs its own; install it before anyone adds listeners.
  UrlOpener& Urls() { return *urlOpener; }
  Clipboard& SystemClipboard() { return *clipboard; }
  void UseUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener) urlOpener = std::move(opener);
  }
  void UseClipboard(std::unique_ptr<Clipboard> board) {
    if (board) clipboard = std::move(board);
  }
  // Marks that last for this launch: they outlive a reload of the scenes (a restart), not the
  // process. For what a player should see at most once per launch.
  std::set<std::string> launchMarks;
  // The "settings" object of the content's game.json. May hold secrets: never log it.
  nlohmann::json settings = nlohmann::json::object();

  // The game's fields of the final state line of a headless run ("level", "xp", ...). Writers
  // run in the order added; the returned id removes one (unknown ids are ignored).
  using StateWriter = std::function<void(nlohmann::ordered_json& state)>;
  int AddStateWriter(StateWriter writer);
  void RemoveStateWriter(int id);
  // Runs every writer; one that throws is reported on the log stream and the others still run.
  void WriteState(nlohmann::ordered_json& state) const;

 private:
  World* world;
  std::vector<std::pair<int, StateWriter>> stateWriters;
  int nextWriterId = 1;
  AppEventsService appEvents;
  AttributionService attribution;
  HapticsService haptics;
  std::unique_ptr<UrlOpener> urlOpener = std::make_unique<UrlOpener>();
  std::unique_ptr<Clipboard> clipboard = std::make_unique<Clipboard>();
};

}  // namespace qd
