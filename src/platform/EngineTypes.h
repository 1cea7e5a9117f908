#pragma once

namespace qd {

class AssetLibrary;

// Registers every engine component class (widgets, animation, audio, navigation, physics).
// Idempotent: game registration calls it first, since game classes refer to engine ones.
void RegisterEngineTypes();
// Teaches an asset library every engine asset kind (sprites, materials, animator controllers, clips).
void RegisterEngineAssetLoaders(AssetLibrary& assets);

}  // namespace qd
