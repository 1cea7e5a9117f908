#pragma once

namespace qd {

class AudioClip;
class AudioSource;

// Where AudioSource sends the sounds it is asked to play. The default one is silent (headless
// runs and tests); the window build installs one that plays through the sound device. A backend
// reads volumes, mute and loop from the source itself, and AudioListener::volume on top.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The source's own clip from its beginning, replacing what that source played before.
  virtual void Play(AudioSource& source, const AudioClip& clip) = 0;
  // `clip` once over whatever plays, at `volumeScale` times the source volume.
  virtual void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  // Ends the source's own clip (one-shots play out).
  virtual void Stop(AudioSource& source) = 0;

  // The installed backend, or the silent one. Process-wide, like AudioListener::volume.
  static AudioBackend& Current();
  // Installs `backend` (not owned; null goes back to silence). The caller uninstalls it before
  // destroying it.
  static void Install(AudioBackend* backend);
};

}  // namespace qd
