#include "platform/web/WebClipboard.h"

#include <emscripten/emscripten.h>

namespace qd {

namespace {

EM_JS(void, qd_web_copy, (const char* text), {
  const value = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(value).catch(() => {});  // refused: the game keeps its copy
});

}  // namespace

void WebClipboard::Store(const std::string& text) {
  held = text;
  qd_web_copy(text.c_str());
}

std::string WebClipboard::Load() const { return held; }

}  // namespace qd
