/*
 * Holds the process-wide choice of sound output: a pointer that Install sets, and a do-nothing
 * backend that Current falls back to while that pointer is null.
 */
#include "platform/audio/AudioBackend.h"

namespace qd {

namespace {

class SilentBackend : public AudioBackend {
 public:
  void Play(AudioSource&, const AudioClip&) override {}
  void PlayOneShot(AudioSource&, const AudioClip&, float) override {}
  void Stop(AudioSource&) override {}
};

SilentBackend silent;
AudioBackend* installed = nullptr;

}  // namespace

AudioBackend& AudioBackend::Current() { return installed != nullptr ? *installed : silent; }

void AudioBackend::Install(AudioBackend* backend) { installed = backend; }

}  // namespace qd
