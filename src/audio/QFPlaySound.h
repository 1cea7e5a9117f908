#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/RecordCodec.h"

namespace qd {

class AudioClip;
class AudioSource;

// Plays sounds of an object: single clips, random clips of a sound set, and sound sequences.
class QFPlaySound : public Component {
 public:
  // A set of clips one of which plays.
  struct SoundSet {
    std::vector<Ref<AudioClip>> soundClips;
    static void Reflect(RecordBuilder<SoundSet>& fields);
  };

  std::vector<SoundSet> soundSets;
  Ref<AudioClip> soundButton;           // click sound of a button on this object; may be empty
  static Ref<AudioSource> audioSource;  // the source every instance plays through
  static int32_t soundIndex;            // position in the current sequence
  static float resetSoundIndex;         // [seconds] after the last sequence sound the sequence starts over

  static void Register();
  // Finds the shared source if there is none, and hooks the click sound to a button here.
  void Awake() override;
  void PlaySound(AudioClip* soundClip);
  void PlayRandomSound(int32_t soundSetIndex);
  void PlaySequenceSound(int32_t soundSetIndex);
  void ResetSequence();
  void PlaySoundButton();
  void PlaySoundClip();

 private:
  // Checked access: an index past either end throws std::out_of_range.
  const Ref<AudioClip>& ClipAt(int32_t soundSetIndex, int32_t clipIndex) const;
  const SoundSet& SetAt(int32_t soundSetIndex) const;
};

}  // namespace qd
