#pragma once

namespace qd {

class AssetLibrary;

// Registers every widget component class with the type registry (in WidgetTypes.cpp). Call
// once per process, before the game's registrations; a second call changes nothing.
void RegisterWidgetTypes();
// Teaches a library to read sprites (PNG files) and materials (JSON files).
void RegisterWidgetAssetLoaders(AssetLibrary& assets);

}  // namespace qd
