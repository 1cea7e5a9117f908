/*
 * Registers the icon's four references by name and adds no behaviour of its own;
 * QFLevelProgression writes the label, tints and bounce through them.
 */
#include "flow/QFLevelIcon.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace qd {

void QFLevelIcon::Register() {
  TypeBuilder<QFLevelIcon>("QFLevelIcon")
      .Field("iconAnimator", &QFLevelIcon::iconAnimator)
      .Field("levelText", &QFLevelIcon::levelText)
      .Field("iconFrame", &QFLevelIcon::iconFrame)
      .Field("iconInner", &QFLevelIcon::iconInner);
}

}  // namespace qd
