/*
 * Drives a frame callback from the browser's main loop and forwards the remaining calls to the
 * page's script.
 */
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/web/WebImports.h"

namespace qd {

namespace {

std::function<bool()>& Frames() {
  static std::function<bool()> frame;
  return frame;
}

void Tick(void*) {
  if (Frames() && Frames()()) return;
  // Reached when the callback is empty or returns false; clearing it afterwards releases whatever
  // it captured.
  emscripten_cancel_main_loop();
  Frames() = nullptr;
}

}  // namespace

void WebPage::RunFrames(std::function<bool()> frame) {
  Frames() = std::move(frame);
  // A rate of 0 selects requestAnimationFrame, and the last 0 lets this call return.
  emscripten_set_main_loop_arg(&Tick, nullptr, 0, 0);
}

void WebPage::Say(const std::string& text) { qd_web_say(text.c_str()); }

bool WebPage::Held() { return qd_web_held() != 0; }

void WebPage::Started() { qd_web_started(); }

void WebPage::Finished(int status) { qd_web_finished(status); }

}  // namespace qd
