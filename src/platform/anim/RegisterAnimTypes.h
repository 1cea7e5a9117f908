#pragma once

namespace qd {

class AssetLibrary;

// Registers the animation component classes with the type registry (in AnimTypes.cpp). Call
// once per process, before the game's registrations; a second call changes nothing.
void RegisterAnimTypes();
// Teaches a library to read animator controllers (content/animators/<name>.json).
void RegisterAnimAssetLoaders(AssetLibrary& assets);

}  // namespace qd
