#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Plays clips through the installed AudioBackend (silent unless the window build installed
// one). While `recordPlays` is on, a source also keeps a record of what it was asked to play,
// which is what tests check; the game leaves it off, so a long run does not grow by every sound.
class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  // One request to play.
  struct Played {
    std::string clip;          // the clip's path
    bool oneShot = false;      // PlayOneShot rather than Play
    float volume = 0;          // source volume times the one-shot's scale, at that moment
    float listenerVolume = 0;  // AudioListener::volume at that moment
    bool muted = false;
    double time = 0;  // [seconds of real time since start]
  };

  // Off in the game; the test binary turns it on for the whole process.
  static bool recordPlays;

  static void Register();
  void Awake() override;

  // Starts `clip` from its beginning (restarting it if it plays); nothing without a clip.
  void Play();
  // Plays `shot` once over whatever plays, at `volumeScale` times the source volume.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1);
  void Stop();
  // Whether `clip` (not a one-shot) is playing: a looping clip until Stop, another one for its
  // length divided by the pitch, in real time.
  bool IsPlaying() const;

  const std::vector<Played>& PlayedLog() const { return played; }
  void ClearPlayedLog() { played.clear(); }

 private:
  void Record(const AudioClip& what, bool oneShot, float scale);

  std::vector<Played> played;
  bool playing = false;
  double startedAt = 0;  // [seconds of real time since start]
};

}  // namespace qd
