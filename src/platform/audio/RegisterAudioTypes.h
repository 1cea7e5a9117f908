#pragma once

namespace qd {

class AssetLibrary;

// Registers the audio component classes. A second call changes nothing.
void RegisterAudioTypes();
// Teaches a library to read audio clips.
void RegisterAudioAssetLoaders(AssetLibrary& assets);

}  // namespace qd
