#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace qd {

class Animator;
class World;

// Advances a world's animators once a frame, in the AfterTicks stage (frame step 7), in the
// order they woke up. The first animator to wake in a world makes the system (a context of the
// world, so it ends with it) and adds the stage.
class AnimatorSystem {
 public:
  // The system of `world`, made (and its stage added) on first use.
  static AnimatorSystem& For(World& world);

  void Add(Animator* animator);
  void Advance(World& world);
  size_t Count() const { return animators.size(); }

 private:
  std::vector<Ref<Animator>> animators;
};

}  // namespace qd
