#include "platform/web/WebUrlOpener.h"

#include <emscripten/emscripten.h>

namespace qd {

namespace {

EM_JS(void, qd_web_open, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

}  // namespace

void WebUrlOpener::Launch(const std::string& address) { qd_web_open(address.c_str()); }

}  // namespace qd
