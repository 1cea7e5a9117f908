#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/input/WindowEvent.h"

namespace qd {

// The game's canvas in the page (the element "#canvas"): a WebGL 2 context made current, its
// drawing buffer kept at the canvas's CSS size times devicePixelRatio, and the page's input as
// the desktop window gives it. The first finger or the left mouse button is the one pointer,
// in drawing-buffer pixels with the origin bottom left. Losing focus (blur, or the page going
// hidden) is FocusLost; coming back is FocusGained. Keys are the game's KeyCodes; printable
// keys also come as Text while text input is on.
class WebCanvas {
 public:
  // Throws std::runtime_error (one line) when the browser gives no WebGL 2 context.
  WebCanvas();
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Appends what happened since the last call, in order.
  void PollEvents(std::vector<WindowEvent>& out);
  // [pixels] the drawing buffer, resized first when the CSS size or the pixel ratio changed.
  void DrawableSize(int& width, int& height);
  // Starts or stops text input (on a phone, the on-screen keyboard through a hidden field).
  void SetTextInput(bool on);
  // "OpenGL ES 3.0 (WebGL 2.0 ...) / <renderer>": for the log.
  std::string GlDescription() const;
  // Whether the page has seen a tap, click or key yet: browsers start sound only after one.
  bool HadGesture() const;

  // [s] a steady clock for frame times (performance.now()).
  static double Seconds();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace qd
