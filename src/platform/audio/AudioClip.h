#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/Asset.h"

namespace qd {

// A sound from the content folder. The samples are the audio backend's business; the game
// only needs to name a clip and know how long it lasts.
class AudioClip : public Asset {
 public:
  float length = 0;  // [seconds of real time] at pitch 1

  // Reads the length from a WAV file's header; other formats load with length 0. Throws
  // std::runtime_error naming the file when a WAV header is broken. For
  // AssetLibrary::RegisterLoader<AudioClip>.
  static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
  // A clip that is only a name and a length, for generated content and tests.
  static std::unique_ptr<AudioClip> Named(std::string name, float lengthSeconds);
};

}  // namespace qd
