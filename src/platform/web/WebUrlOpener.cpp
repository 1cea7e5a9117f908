/*
 * Hands the address to the page's script, which opens it.
 */
#include "platform/web/WebUrlOpener.h"

#include "platform/web/WebImports.h"

namespace qd {

void WebUrlOpener::Launch(const std::string& address) { qd_web_open(address.c_str()); }

}  // namespace qd
