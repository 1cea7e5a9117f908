/*
 * Keeps each source's play state beside the backend rather than asking it. Play stamps the
 * real-time clock and forwards the clip; IsPlaying later works from that stamp, the clip's length
 * and the pitch, so it answers the same with the silent backend.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

void AudioSource::Register() {
  TypeBuilder<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  AudioClip* current = clip.Get();
  if (current == nullptr) return;
  playing = true;
  startedAt = GetTime().realtimeSinceStartup;
  Record(*current, false, 1);
  AudioBackend::Current().Play(*this, *current);
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (shot == nullptr) return;
  Record(*shot, true, volumeScale);
  AudioBackend::Current().PlayOneShot(*this, *shot, volumeScale);
}

void AudioSource::Stop() {
  playing = false;
  AudioBackend::Current().Stop(*this);
}

bool AudioSource::IsPlaying() const {
  const AudioClip* current = clip.Get();
  if (!playing || current == nullptr) return false;
  if (loop) return true;
  if (pitch == 0) return true;  // a stopped tape never reaches its end
  // The sign of the pitch does not matter: a 3 s clip lasts 2 s at pitch 1.5 or -1.5. `playing`
  // stays true past the end, so this comparison is what reports it.
  return GetTime().realtimeSinceStartup - startedAt < current->length / std::fabs(pitch);
}

bool AudioSource::recordPlays = false;

void AudioSource::Record(const AudioClip& what, bool oneShot, float scale) {
  if (!recordPlays) return;
  // Mute and listener volume are stored beside the volume, not multiplied in: volume 0.5 at scale
  // 0.5 logs 0.25 even when muted.
  played.push_back({what.path, oneShot, volume * scale, AudioListener::volume, mute, GetTime().realtimeSinceStartup});
}

}  // namespace qd
