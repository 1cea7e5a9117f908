/*
 * Registers the engine's component classes in one run and gives an asset library the load
 * functions for four asset kinds. Both functions keep no state of their own and only forward to
 * static functions of the classes, so what a class registers is decided in that class.
 */
#include "platform/EngineTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/data/AssetLibrary.h"
#include "platform/graphics/CameraShake.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/graphics/PointLight.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/HitStop.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GridLayoutGroup.h"
#include "platform/widgets/HorizontalLayoutGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Material.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VerticalLayoutGroup.h"

namespace qd {

// There is no guard against a second call: each Register runs again, so a class added here must
// tolerate being registered twice. Place it after its base class if that one is listed too.
void RegisterEngineTypes() {
  // Widgets: a base class before the classes derived from it (Selectable before Button).
  RectTransform::Register();
  Canvas::Register();
  CanvasGroup::Register();
  Image::Register();
  Text::Register();
  Selectable::Register();
  Button::Register();
  Slider::Register();
  ScrollRect::Register();
  InputField::Register();
  EventSystem::Register();
  VerticalLayoutGroup::Register();
  HorizontalLayoutGroup::Register();
  GridLayoutGroup::Register();
  RectMask2D::Register();
  // Animation, sound, navigation, physics.
  Animator::Register();
  AudioSource::Register();
  NavMeshAgent::Register();
  NavMeshObstacle::Register();
  NavMeshSurface::Register();
  NavMeshWall::Register();
  SphereCollider::Register();
  BoxCollider::Register();
  CapsuleCollider::Register();
  Rigidbody::Register();
  // The world's look.
  Camera::Register();
  MeshRenderer::Register();
  ParticleEmitter::Register();
  CameraShake::Register();
  HitStop::Register();
  PointLight::Register();
  SpriteRenderer::Register();
}

// The template argument ties an asset type to its loader. The Load functions are passed by address
// and not called here, so no asset is read at this point. These four types are assets and not
// components, which is why RegisterEngineTypes does not list them.
void RegisterEngineAssetLoaders(AssetLibrary& assets) {
  assets.RegisterLoader<Sprite>(&Sprite::Load);
  assets.RegisterLoader<Material>(&Material::Load);
  // An Animator takes its states, parameters and transitions from an asset of this kind.
  assets.RegisterLoader<AnimatorController>(&AnimatorController::Load);
  assets.RegisterLoader<AudioClip>(&AudioClip::Load);
}

}  // namespace qd
