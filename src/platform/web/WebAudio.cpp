/*
 * Plays sounds through OpenAL with a fixed pool of voices and a cache of buffers by clip path.
 * Open must succeed first: until then the context is null and the calls do nothing. Play and
 * PlayOneShot take a free voice, and Update gives back the ones that have finished and refreshes
 * the gain of the rest. If Update is not called, finished voices stay busy and new sounds are
 * skipped once the pool is used up.
 */
#include "platform/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavSamples.h"
#include "platform/core/Ref.h"
#include "platform/log/Debug.h"

namespace qd {

namespace {

constexpr int voiceCount = 32;

}  // namespace

struct WebAudio::Impl {
  struct Voice {
    ALuint name = 0;
    Ref<AudioSource> source;
    bool own = false;  // the source's own clip, not a one-shot
    float scale = 1;
    bool busy = false;
  };

  std::filesystem::path contentDir;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::map<std::string, ALuint> buffers;  // by content path; 0 after a failed read
  std::vector<Voice> voices;

  // A failed read is stored as 0 as well, so a broken file is read and logged once, not at each
  // play. Clips without a path get 0 with no message.
  ALuint Buffer(const AudioClip& clip) {
    auto it = buffers.find(clip.path);
    if (it != buffers.end()) return it->second;
    ALuint buffer = 0;
    if (!clip.path.empty()) {
      WavSamples wav;
      std::string error;
      if (WavSamples::Read(contentDir / clip.path, wav, error)) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, wav.samples.data(),
                     static_cast<ALsizei>(wav.samples.size() * sizeof(int16_t)), wav.sampleRate);
      } else {
        Debug::LogError(error + ": cannot play the sound");
      }
    }
    buffers[clip.path] = buffer;
    return buffer;
  }

  static float Loudness(const Voice& voice) {
    const AudioSource* source = voice.source.Get();
    if (source == nullptr || source->mute) return 0;
    // Volumes multiply and the product is capped: a source at 0.8 with a scale of 2 and the
    // listener at 1 gives 1.6, played at 1.
    return std::clamp(source->volume * voice.scale * AudioListener::volume, 0.0f, 1.0f);
  }

  static bool Playing(const Voice& voice) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice.name, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  void Halt(Voice& voice) {
    alSourceStop(voice.name);
    alSourcei(voice.name, AL_BUFFER, 0);
    voice.source = {};
    voice.busy = false;
  }

  void Start(AudioSource& source, const AudioClip& clip, bool own, float scale, bool loop) {
    // Fetched before a voice is chosen, so a clip that cannot be read takes none.
    const ALuint buffer = Buffer(clip);
    if (buffer == 0) return;
    auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.busy; });
    if (free == voices.end()) return;  // every voice busy: this one is skipped
    free->source = Ref<AudioSource>(&source);
    free->own = own;
    free->scale = scale;
    free->busy = true;
    alSourcei(free->name, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(free->name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Set before playing, or the sound would begin at the gain of the voice's previous one.
    alSourcef(free->name, AL_GAIN, Loudness(*free));
    alSourcePlay(free->name);
  }

  void StopOwn(const AudioSource& source) {
    for (Voice& voice : voices)
      if (voice.busy && voice.own && voice.source.Get() == &source) Halt(voice);
  }
};

WebAudio::WebAudio(std::filesystem::path contentDir) : impl(std::make_unique<Impl>()) {
  impl->contentDir = std::move(contentDir);
}

WebAudio::~WebAudio() {
  if (impl->context == nullptr) return;
  AudioBackend::Install(nullptr);
  // Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a
  // source, and both need the context to be current.
  for (Impl::Voice& voice : impl->voices) {
    alSourceStop(voice.name);
    alDeleteSources(1, &voice.name);
  }
  for (auto& [path, buffer] : impl->buffers)
    if (buffer != 0) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(impl->context);
  alcCloseDevice(impl->device);
}

bool WebAudio::Open() {
  impl->device = alcOpenDevice(nullptr);
  if (impl->device != nullptr) impl->context = alcCreateContext(impl->device, nullptr);
  if (impl->context == nullptr) {
    // A failed open leaves device and context null, so the destructor has nothing to release.
    if (impl->device != nullptr) alcCloseDevice(impl->device);
    impl->device = nullptr;
    Debug::LogWarning("No Web Audio in this browser; the game runs silent");
    return false;
  }
  alcMakeContextCurrent(impl->context);
  impl->voices.resize(voiceCount);
  for (Impl::Voice& voice : impl->voices) {
    alGenSources(1, &voice.name);
    // Sounds are not placed in the world: every voice plays at the listener.
    alSourcei(voice.name, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  AudioBackend::Install(this);
  return true;
}

void WebAudio::Update() {
  if (impl->context == nullptr) return;
  for (Impl::Voice& voice : impl->voices) {
    if (!voice.busy) continue;
    if (!Impl::Playing(voice) || !voice.source)
      impl->Halt(voice);  // done, or its source is gone
    else
      alSourcef(voice.name, AL_GAIN, Impl::Loudness(voice));
  }
}

void WebAudio::Play(AudioSource& source, const AudioClip& clip) {
  if (impl->context == nullptr) return;
  // One sound of its own per source: Play cuts off the previous one and so frees its voice, while
  // one-shots carry on.
  impl->StopOwn(source);
  impl->Start(source, clip, true, 1, source.loop);
}

void WebAudio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (impl->context != nullptr) impl->Start(source, clip, false, volumeScale, false);
}

void WebAudio::Stop(AudioSource& source) {
  if (impl->context != nullptr) impl->StopOwn(source);
}

}  // namespace qd
