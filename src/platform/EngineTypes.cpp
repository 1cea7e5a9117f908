#include "platform/EngineTypes.h"

#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/nav/RegisterNavTypes.h"
#include "platform/widgets/RegisterWidgetTypes.h"

namespace qd {

void RegisterEngineTypes() {
  RegisterWidgetTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  RegisterNavTypes();
}

void RegisterEngineAssetLoaders(AssetLibrary& assets) {
  RegisterWidgetAssetLoaders(assets);
  RegisterAnimAssetLoaders(assets);
  RegisterAudioAssetLoaders(assets);
}

}  // namespace qd
