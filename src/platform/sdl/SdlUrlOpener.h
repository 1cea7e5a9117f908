#pragma once
#include <string>

#include "platform/services/UrlOpener.h"

namespace qd {

// Opens accepted addresses in the desktop's browser through SDL_OpenURL, which hands the
// address on as an argument, never through a shell.
class SdlUrlOpener : public UrlOpener {
 protected:
  void Launch(const std::string& address) override;
};

}  // namespace qd
