#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class Image;
class Text;

// One icon of the level strip; the strip numbers and tints it.
class QFLevelIcon : public Component {
 public:
  Ref<Animator> iconAnimator;  // state "Bounce"
  Ref<Text> levelText;
  Ref<Image> iconFrame;
  Ref<Image> iconInner;

  static void Register();
};

}  // namespace qd
