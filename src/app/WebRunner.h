#pragma once
#include <iosfwd>
#include <memory>

#include "app/GameSession.h"
#include "app/Options.h"

namespace qd {

// Runs the game in a browser page: the canvas's WebGL 2 context, touch and mouse as the one
// pointer, keys, sound through Web Audio from the first tap, the page's clipboard and new
// tabs for links, and the player's data folder in IndexedDB, loaded before the game starts and
// stored after each preference write. Losing focus or hiding the page freezes the game under
// a veil until a tap after it is back. Frames follow the display's refresh on real time, or
// with a fixed step (`fixedFrames` frames of 1/60 s per refresh, for tests and benchmarks,
// which then need not wait on the clock). A run with --seconds ends after that much game
// time; --journal keeps the headless journal and --frame-stats the window's frame timings in
// the page's memory file system.
// One run per page.
class WebRunner {
 public:
  static constexpr float fixedFrameSeconds = 1.0f / 60.0f;

  WebRunner(Options options, int fixedFrames);
  ~WebRunner();
  WebRunner(const WebRunner&) = delete;
  WebRunner& operator=(const WebRunner&) = delete;

  // Loads the data folder, sets the game up and starts the browser's frame loop; returns at
  // once. A problem that keeps the game from starting is shown on the page and on `err`.
  void Start(std::ostream& err);

  // What the page asks while the game runs (JSON text).
  // The game's fields and every stored preference, as the journal's "state" line has them.
  std::string StateJson();
  // The drawing buffer's size and the answer buttons a tap would reach now, each with its
  // rect on screen [pixels, origin bottom left] and whether its option is right.
  std::string AnswersJson();

 private:
  struct State;
  void Begin();
  bool Frame();
  void End();

  std::unique_ptr<State> state;
};

}  // namespace qd
