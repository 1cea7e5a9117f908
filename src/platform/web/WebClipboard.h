#pragma once
#include <string>

#include "platform/services/Clipboard.h"

namespace qd {

// The page's clipboard: text goes to navigator.clipboard (when the browser allows it, which
// needs a secure page and a recent gesture). Reading the system clipboard is asynchronous and
// asks the player's permission in a browser, so reads give what the game put there last.
class WebClipboard : public Clipboard {
 protected:
  void Store(const std::string& text) override;
  std::string Load() const override;

 private:
  std::string held;
};

}  // namespace qd
