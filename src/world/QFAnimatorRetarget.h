#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;

// The set of animation clips of one character (clip ids of its animator's controller).
class QFAnimatorRetarget : public Component {
 public:
  Ref<Animator> thisAnimator;
  std::string spawn;
  std::string idle;
  std::string move;
  std::string enterCombat;
  std::string attack1Start;
  std::string attack1End;
  std::string attack2Start;
  std::string attack2End;
  std::string hurt;
  std::string die;

  static void Register();
  void Awake() override;
  // Does nothing: applying the clips is the art pipeline's business, not the game's.
  void RetargetAnimations();
};

}  // namespace qd
