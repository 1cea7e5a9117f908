/*
 * Connects the audio code to the engine: AudioSource to the type registry, and AudioClip::Load to
 * an asset library.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetLibrary.h"

namespace qd {

void RegisterAudioTypes() { AudioSource::Register(); }

void RegisterAudioAssetLoaders(AssetLibrary& assets) { assets.RegisterLoader<AudioClip>(&AudioClip::Load); }

}  // namespace qd
