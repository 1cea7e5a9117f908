#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/log/Debug.h"

namespace qd {

namespace {

constexpr int voiceCount = 32;

extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints a screenful of its own errors when a machine has no sound card, before SDL can
// say so in one line. SDL loads the same library, so a handler set here quiets it there too.
void QuietAlsaErrors() {
  using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;  // no ALSA, nothing to quiet; the handle stays open on purpose
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
}

}  // namespace

struct SdlAudio::Impl {
  struct Voice {
    Ref<AudioSource> source;
    bool own = false;  // the source's own clip, not a one-shot
    float scale = 1;
  };

  std::filesystem::path contentDir;
  bool open = false;
  std::map<std::string, Mix_Chunk*> chunks;  // by content path; null after a failed read
  std::vector<Voice> voices = std::vector<Voice>(voiceCount);

  Mix_Chunk* Chunk(const AudioClip& clip) {
    auto it = chunks.find(clip.path);
    if (it != chunks.end()) return it->second;
    const std::filesystem::path file = contentDir / clip.path;
    Mix_Chunk* chunk = clip.path.empty() ? nullptr : Mix_LoadWAV(file.c_str());
    if (chunk == nullptr && !clip.path.empty())
      Debug::LogError(file.string() + ": cannot play the sound (" + Mix_GetError() + ")");
    chunks[clip.path] = chunk;
    return chunk;
  }

  static int Loudness(const Voice& voice) {
    const AudioSource* source = voice.source.Get();
    if (source == nullptr || source->mute) return 0;
    const float level = std::clamp(source->volume * voice.scale * AudioListener::volume, 0.0f, 1.0f);
    return static_cast<int>(level * MIX_MAX_VOLUME + 0.5f);
  }

  void Start(AudioSource& source, const AudioClip& clip, bool own, float scale, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= voiceCount) return;  // every voice busy: this one is skipped
    voices[static_cast<size_t>(channel)] = {Ref<AudioSource>(&source), own, scale};
    Mix_Volume(channel, Loudness(voices[static_cast<size_t>(channel)]));
  }

  void StopOwn(const AudioSource& source) {
    for (size_t i = 0; i < voices.size(); ++i)
      if (voices[i].own && voices[i].source.Get() == &source) {
        Mix_HaltChannel(static_cast<int>(i));
        voices[i] = {};
      }
  }
};

SdlAudio::SdlAudio(std::filesystem::path contentDir) : impl(std::make_unique<Impl>()) {
  impl->contentDir = std::move(contentDir);
}

SdlAudio::~SdlAudio() {
  if (!impl->open) return;
  AudioBackend::Install(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : impl->chunks)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("No sound device (") + SDL_GetError() + "); the game runs silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs nothing; a missing decoder shows when a clip fails
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No sound device (") + Mix_GetError() + "); the game runs silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(voiceCount);
  impl->open = true;
  AudioBackend::Install(this);
  return true;
}

void SdlAudio::Update() {
  if (!impl->open) return;
  for (size_t i = 0; i < impl->voices.size(); ++i) {
    Impl::Voice& voice = impl->voices[i];
    const int channel = static_cast<int>(i);
    if (Mix_Playing(channel) == 0) {
      voice = {};
    } else if (!voice.source) {
      Mix_HaltChannel(channel);  // its source is gone
      voice = {};
    } else {
      Mix_Volume(channel, Impl::Loudness(voice));
    }
  }
}

void SdlAudio::Play(AudioSource& source, const AudioClip& clip) {
  if (!impl->open) return;
  impl->StopOwn(source);
  impl->Start(source, clip, true, 1, source.loop);
}

void SdlAudio::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (impl->open) impl->Start(source, clip, false, volumeScale, false);
}

void SdlAudio::Stop(AudioSource& source) {
  if (impl->open) impl->StopOwn(source);
}

}  // namespace qd
