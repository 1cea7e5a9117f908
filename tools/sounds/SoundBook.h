#pragma once
#include <functional>
#include <map>
#include <string>

#include "tools/sound/SoundBuffer.h"

namespace qd::tools {

// Every sound the build generates, by file name ("coin_1.wav"), and the code that makes it.
class SoundBook {
 public:
  using Recipe = std::function<SoundBuffer()>;

  static const std::map<std::string, Recipe>& All();
};

}  // namespace qd::tools
