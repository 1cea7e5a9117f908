/*
 * Keeps a world's list of animators and hands each live one its time step once a frame. For hooks
 * Advance into the frame when it first makes the system, and Add appends to the list that Advance
 * walks.
 */
#include "platform/anim/AnimatorSystem.h"

#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/Failure.h"
#include "platform/core/World.h"

namespace qd {

AnimatorSystem& AnimatorSystem::For(World& world) {
  if (AnimatorSystem* found = world.FindContext<AnimatorSystem>()) return *found;
  AnimatorSystem* system = &world.Context<AnimatorSystem>();
  world.AddStage(FrameStage::AfterTicks, [system](World& w) { system->Advance(w); });
  return *system;
}

void AnimatorSystem::Add(Animator* animator) { animators.emplace_back(animator); }

void AnimatorSystem::Advance(World& world) {
  bool sweep = false;
  // Animators that wake during this pass are advanced from the next frame on.
  const size_t count = animators.size();
  // Walked by index because an Add during the pass may reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators[i].Get();
    if (animator == nullptr) {
      sweep = true;
      continue;
    }
    if (!animator->IsActiveAndEnabled()) continue;
    const float seconds = animator->updateMode == Animator::UpdateMode::UnscaledTime ? world.time.unscaledDeltaTime
                                                                                     : world.time.deltaTime;
    Failure::Guard(animator->TypeName(), "Advance", [animator, seconds] { animator->Advance(seconds); });
  }
  // Dead entries are removed only after the loop, so indices stay valid during it and the order of
  // the rest is kept.
  if (sweep) std::erase_if(animators, [](const Ref<Animator>& ref) { return !ref; });
}

}  // namespace qd
