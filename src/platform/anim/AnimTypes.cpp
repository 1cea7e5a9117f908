/*
 * Registers the Animator component and gives an asset library the loader for the controllers that
 * animators play.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/data/AssetLibrary.h"

namespace qd {

void RegisterAnimTypes() { Animator::Register(); }

void RegisterAnimAssetLoaders(AssetLibrary& assets) {
  assets.RegisterLoader<AnimatorController>(&AnimatorController::Load);
}

}  // namespace qd
