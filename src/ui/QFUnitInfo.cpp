#include "ui/QFUnitInfo.h"

#include "platform/anim/Animator.h"
#include "platform/data/TypeBuilder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd {

void QFUnitInfo::Register() {
  // SetInfo is called from code only: an operation reached by name takes at most one bool, int, float, text or reference.
  TypeBuilder<QFUnitInfo>("QFUnitInfo")
      .Field("nameText", &QFUnitInfo::nameText)
      .Field("avatar", &QFUnitInfo::avatar)
      .Field("rankText", &QFUnitInfo::rankText)
      .Field("healthBar", &QFUnitInfo::healthBar)
      .Field("flashBar", &QFUnitInfo::flashBar)
      .Field("healthText", &QFUnitInfo::healthText)
      .Field("flashAnimator", &QFUnitInfo::flashAnimator)
      .Field("healthValue", &QFUnitInfo::healthValue)
      .Field("isSet", &QFUnitInfo::isSet)
      .Op("SetHealth", &QFUnitInfo::SetHealth)
      .Op("FlashHealthBar", &QFUnitInfo::FlashHealthBar)
      .NotYetBuilt();
}

void QFUnitInfo::SetInfo(const std::string& /*setName*/, Sprite* /*setSprite*/, int32_t /*setRank*/, float /*setHealth*/) {}

void QFUnitInfo::SetHealth(float /*setValue*/) {}

void QFUnitInfo::FlashHealthBar() {}

}  // namespace qd
