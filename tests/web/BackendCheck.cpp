// A page that runs the web backend without the game, for the browser test: the data folder
// (a visit counter kept in the preference store), the canvas's pointer in drawing-buffer
// pixels, focus changes, and the frame loop. What it saw is in window.backendCheck.
#include <emscripten/emscripten.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/PrefsStore.h"
#include "platform/input/WindowEvent.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebPage.h"

namespace {

// The store and the canvas are optional because they can only be made once the data folder is
// ready.
struct Check {
  std::optional<qd::PrefsStore> prefs;
  std::optional<qd::WebCanvas> canvas;
  std::vector<qd::WindowEvent> events;
  int frames = 0;
};

// The static outlives main, which returns while the frame callback still needs this state.
Check& State() {
  static Check check;
  return check;
}

const char* KindName(const qd::WindowEvent& e) {
  switch (e.kind) {
    case qd::WindowEvent::Kind::FocusLost:
      return "focusLost";
    case qd::WindowEvent::Kind::FocusGained:
      return "focusGained";
    case qd::WindowEvent::Kind::Pointer:
      // A pointer action other than Down or Up is reported as a move.
      return e.action == qd::PointerAction::Down ? "down" : e.action == qd::PointerAction::Up ? "up" : "move";
    case qd::WindowEvent::Kind::Key:
      return e.down ? "keyDown" : "keyUp";
    case qd::WindowEvent::Kind::Text:
      return "text";
    default:
      return "quit";
  }
}

bool Frame() {
  Check& c = State();
  // The list is reused, so it is emptied first and the page gets only this frame's events.
  c.events.clear();
  c.canvas->PollEvents(c.events);
  int width = 0, height = 0;
  c.canvas->DrawableSize(width, height);
  for (const qd::WindowEvent& e : c.events) {
    // The parentheses around the object literal keep its commas from splitting the macro's
    // arguments.
    EM_ASM({ window.backendCheck.events.push(({kind : UTF8ToString($0), x : $1, y : $2, key : $3})); }, KindName(e),
           e.position.x, e.position.y, static_cast<int>(e.key));
  }
  EM_ASM({ Object.assign(window.backendCheck, ({frames : $0, width : $1, height : $2})); }, ++c.frames, width, height);
  return true;
}

}  // namespace

int main() {
  // The page object must exist before Load, whose callback writes into it.
  EM_ASM({ window.backendCheck = ({events : [], frames : 0}); });
  qd::WebDataFolder::Load([](qd::WebDataFolder::Status status, const std::string& problem) {
    // Written before the check below, so the page can also see a failed load.
    EM_ASM({ window.backendCheck.folder = $0; }, static_cast<int>(status));
    if (status != qd::WebDataFolder::Status::Ready) {
      if (!problem.empty()) std::cerr << "backend check: " << problem << '\n';
      return;
    }
    Check& c = State();
    c.prefs.emplace(std::string(qd::WebDataFolder::path) + "/prefs.json");
    // Attached before the counter is written, so that this save is synced too. A first visit
    // stores 1, the next one reads it and stores 2.
    c.prefs->SetSavedListener([] { qd::WebDataFolder::Sync(); });
    const int visits = c.prefs->GetInt("Visits", 0) + 1;
    c.prefs->SetInt("Visits", visits);
    EM_ASM({ window.backendCheck.visits = $0; }, visits);
    // Frame uses the canvas without a check, so it has to be made before the frames start.
    c.canvas.emplace();
    qd::WebPage::Started();
    qd::WebPage::RunFrames(&Frame);
  });
  return 0;
}
