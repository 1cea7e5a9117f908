#pragma once
#include <string>

#include "platform/services/UrlOpener.h"

namespace qd {

// Opens accepted addresses in a new browser tab, cut off from the game's page (noopener).
class WebUrlOpener : public UrlOpener {
 protected:
  void Launch(const std::string& address) override;
};

}  // namespace qd
