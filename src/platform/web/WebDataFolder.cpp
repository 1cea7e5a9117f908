#include "platform/web/WebDataFolder.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/web/WebImports.h"

namespace qd {

namespace {

// Waits for the browser's answer between Load and the callback; one Load per page.
WebDataFolder::Ready& PendingReady() {
  static WebDataFolder::Ready ready;
  return ready;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void qd_web_data_loaded(int status, const char* problem) {
  WebDataFolder::Ready ready = std::move(PendingReady());
  PendingReady() = nullptr;
  if (ready) ready(static_cast<WebDataFolder::Status>(status), problem);
}

void WebDataFolder::Load(Ready ready) {
  PendingReady() = std::move(ready);
  qd_web_data_load(path);
}

void WebDataFolder::Sync() { qd_web_data_sync(); }

}  // namespace qd
