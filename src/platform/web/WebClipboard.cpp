/*
 * Keeps the last stored text in `held`, which serves reads, and passes a copy request to the page.
 */
#include "platform/web/WebClipboard.h"

#include "platform/web/WebImports.h"

namespace qd {

void WebClipboard::Store(const std::string& text) {
  held = text;
  qd_web_copy(text.c_str());
}

std::string WebClipboard::Load() const { return held; }

}  // namespace qd
