#include "audio/QFPlaySound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Button.h"

namespace qd {

Ref<AudioSource> QFPlaySound::audioSource;
int32_t QFPlaySound::soundIndex = 0;
float QFPlaySound::resetSoundIndex = 1;

void QFPlaySound::SoundSet::Reflect(RecordBuilder<SoundSet>& fields) {
  fields.Field("soundClips", &SoundSet::soundClips);
}

void QFPlaySound::Register() {
  TypeBuilder<QFPlaySound>("QFPlaySound")
      .Field("soundSets", &QFPlaySound::soundSets)
      .Field("soundButton", &QFPlaySound::soundButton)
      .Op("PlaySound", &QFPlaySound::PlaySound)
      .Op("PlayRandomSound", &QFPlaySound::PlayRandomSound)
      .Op("PlaySequenceSound", &QFPlaySound::PlaySequenceSound)
      .Op("ResetSequence", &QFPlaySound::ResetSequence)
      .Op("PlaySoundButton", &QFPlaySound::PlaySoundButton)
      .Op("PlaySoundClip", &QFPlaySound::PlaySoundClip);
}

void QFPlaySound::Awake() {
  // Looked for only here: once the source is gone, sounds stay quiet until a new player wakes.
  if (!audioSource) audioSource = GetWorld().FindObjectOfType<AudioSource>();
  if (!soundButton) return;
  if (Button* button = GetComponent<Button>()) {
    Ref<QFPlaySound> self(this);
    button->onClick.AddListener([self](const OpArg&) {
      if (QFPlaySound* player = self.Get()) player->PlaySoundButton();
    });
  }
}

const QFPlaySound::SoundSet& QFPlaySound::SetAt(int32_t soundSetIndex) const {
  // A negative index turns into a huge one, which at() refuses as well.
  return soundSets.at(static_cast<size_t>(soundSetIndex));
}

const Ref<AudioClip>& QFPlaySound::ClipAt(int32_t soundSetIndex, int32_t clipIndex) const {
  const SoundSet& set = SetAt(soundSetIndex);
  return set.soundClips.at(static_cast<size_t>(clipIndex));
}

void QFPlaySound::PlaySound(AudioClip* soundClip) {
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(soundClip);
}

void QFPlaySound::PlayRandomSound(int32_t soundSetIndex) {
  const SoundSet& set = SetAt(soundSetIndex);
  // Drawn even without a source, so the random sequence does not depend on whether sound plays.
  const int32_t r = GetWorld().random.Range(0, static_cast<int32_t>(set.soundClips.size()));
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(ClipAt(soundSetIndex, r).Get());
}

void QFPlaySound::PlaySequenceSound(int32_t soundSetIndex) {
  const SoundSet& set = SetAt(soundSetIndex);
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(ClipAt(soundSetIndex, soundIndex).Get());
  if (soundIndex < static_cast<int32_t>(set.soundClips.size()) - 1) ++soundIndex;
  // Only this player's pending reset moves: another player's reset still falls when it is due.
  CancelInvoke("ResetSequence");
  Invoke("ResetSequence", resetSoundIndex);
}

void QFPlaySound::ResetSequence() { soundIndex = 0; }

void QFPlaySound::PlaySoundButton() {
  if (AudioSource* source = audioSource.Get()) source->PlayOneShot(soundButton.Get());
}

void QFPlaySound::PlaySoundClip() {
  if (AudioSource* source = audioSource.Get()) source->Play();
}

}  // namespace qd
