#pragma once
#include <functional>
#include <string>

namespace qd {

// The page around the game: its browser loop and what the game tells the player outside the
// canvas.
class WebPage {
 public:
  // Calls `frame` once per display refresh (requestAnimationFrame) until it returns false.
  // Returns at once; the browser keeps calling.
  static void RunFrames(std::function<bool()> frame);
  // Shows `text` over the page (a problem that keeps the game from starting). Empty hides it.
  static void Say(const std::string& text);
  // Whether the page's script holds the game still: frames go on being asked for, but no
  // time passes and input waits (a browser test lines up its taps between two frames).
  static bool Held();
  // The first frame is drawn: the loading screen goes.
  static void Started();
  // The run has ended with `status` (the process exit status of a desktop run).
  static void Finished(int status);
};

}  // namespace qd
