#include "audio/QFPlaySound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeBuilder.h"

namespace qd {

Ref<AudioSource> QFPlaySound::audioSource;
int32_t QFPlaySound::soundIndex = 0;
float QFPlaySound::resetSoundIndex = 1;

void QFPlaySound::SoundSet::Reflect(RecordBuilder<SoundSet>& fields) { fields.Field("soundClips", &SoundSet::soundClips); }

void QFPlaySound::Register() {
  TypeBuilder<QFPlaySound>("QFPlaySound")
      .Field("soundSets", &QFPlaySound::soundSets)
      .Field("soundButton", &QFPlaySound::soundButton)
      .Op("PlaySound", &QFPlaySound::PlaySound)
      .Op("PlayRandomSound", &QFPlaySound::PlayRandomSound)
      .Op("PlaySequenceSound", &QFPlaySound::PlaySequenceSound)
      .Op("ResetSequence", &QFPlaySound::ResetSequence)
      .Op("PlaySoundButton", &QFPlaySound::PlaySoundButton)
      .Op("PlaySoundClip", &QFPlaySound::PlaySoundClip)
      .NotYetBuilt();
}

void QFPlaySound::PlaySound(AudioClip* /*soundClip*/) {}

void QFPlaySound::PlayRandomSound(int32_t /*soundSetIndex*/) {}

void QFPlaySound::PlaySequenceSound(int32_t /*soundSetIndex*/) {}

void QFPlaySound::ResetSequence() {}

void QFPlaySound::PlaySoundButton() {}

void QFPlaySound::PlaySoundClip() {}

}  // namespace qd
