#include "platform/EngineTypes.h"

#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/core/Camera.h"
#include "platform/graphics/CameraShake.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/graphics/PointLight.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/nav/RegisterNavTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/time/HitStop.h"
#include "platform/widgets/RegisterWidgetTypes.h"

namespace qd {

void RegisterEngineTypes() {
  RegisterWidgetTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  RegisterNavTypes();
  RegisterPhysicsTypes();
  Camera::Register();
  MeshRenderer::Register();
  ParticleEmitter::Register();
  CameraShake::Register();
  HitStop::Register();
  PointLight::Register();
  SpriteRenderer::Register();
}

void RegisterEngineAssetLoaders(AssetLibrary& assets) {
  RegisterWidgetAssetLoaders(assets);
  RegisterAnimAssetLoaders(assets);
  RegisterAudioAssetLoaders(assets);
}

}  // namespace qd
