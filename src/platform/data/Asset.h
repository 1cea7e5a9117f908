#pragma once
#include <string>

#include "platform/core/EngineObject.h"

namespace qd {

// Base of content loaded from files (sprites, clips, templates). Owned by the library that
// loaded it; fields hold it through Ref<A>.
class Asset : public EngineObject {
 public:
  ~Asset() override;

  // Where it came from, relative to the content folder ("sprites/coin.png").
  std::string path;
};

}  // namespace qd
