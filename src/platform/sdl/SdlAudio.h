#pragma once
#include <filesystem>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace qd {

// Sound through SDL2_mixer: each source's own clip on a voice of its own (looping when the
// source loops), one-shots on free voices over it. Voices follow their source's volume and mute
// and AudioListener::volume every Update, and stop when their source is destroyed. Pitch is
// not applied. Installs itself as the AudioBackend while it has a device.
class SdlAudio : public AudioBackend {
 public:
  explicit SdlAudio(std::filesystem::path contentDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound device and installs this backend. Without a device (a server, CI) it writes
  // one warning to the log stream, installs nothing and returns false: the game runs silent.
  bool Open();
  // Once a frame: voices follow their sources.
  void Update();

  void Play(AudioSource& source, const AudioClip& clip) override;
  void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(AudioSource& source) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace qd
