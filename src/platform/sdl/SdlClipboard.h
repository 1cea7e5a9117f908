#pragma once
#include <string>

#include "platform/services/Clipboard.h"

namespace qd {

// The desktop clipboard through SDL (needs SDL's video part started, as the window does).
class SdlClipboard : public Clipboard {
 protected:
  void Store(const std::string& text) override;
  std::string Load() const override;
};

}  // namespace qd
