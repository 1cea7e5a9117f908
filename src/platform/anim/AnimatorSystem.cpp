#include "platform/anim/AnimatorSystem.h"

#include <memory>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/Failure.h"
#include "platform/core/World.h"

namespace qd {

AnimatorSystem& AnimatorSystem::For(World& world) {
  // Which worlds have a system. The entries only observe: a world's stage list owns its
  // system, so an entry of a world that is gone reads as expired, even if a new world later
  // takes the same address.
  static std::vector<std::pair<World*, std::weak_ptr<AnimatorSystem>>> systems;
  std::erase_if(systems, [](const auto& entry) { return entry.second.expired(); });
  for (auto& [owner, system] : systems)
    if (owner == &world) return *system.lock();
  auto system = std::make_shared<AnimatorSystem>();
  world.AddStage(FrameStage::AfterTicks, [system](World& w) { system->Advance(w); });
  systems.emplace_back(&world, system);
  return *system;
}

void AnimatorSystem::Add(Animator* animator) { animators.emplace_back(animator); }

void AnimatorSystem::Advance(World& world) {
  bool sweep = false;
  // Animators that wake during this pass are advanced from the next frame on.
  const size_t count = animators.size();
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
  if (sweep) std::erase_if(animators, [](const Ref<Animator>& ref) { return !ref; });
}

}  // namespace qd
