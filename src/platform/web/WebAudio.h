#pragma once
#include <filesystem>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace qd {

// Sound through the browser's OpenAL (Web Audio underneath): each source's own clip on a voice
// of its own (looping when the source loops), one-shots on free voices over it. Voices follow
// their source's volume and mute and AudioListener::volume every Update, and stop when their
// source is destroyed. Pitch is not applied. Clips are read with WavSamples into OpenAL buffers
// once each. Browsers keep sound suspended until the first tap or key; emscripten's OpenAL
// resumes it from that gesture. Installs itself as the AudioBackend while it has a device.
class WebAudio : public AudioBackend {
 public:
  explicit WebAudio(std::filesystem::path contentDir);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // Opens OpenAL and installs this backend. Without Web Audio it writes one warning to the log
  // stream, installs nothing and returns false: the game runs silent.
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
