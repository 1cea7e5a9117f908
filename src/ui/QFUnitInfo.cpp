#include "ui/QFUnitInfo.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/data/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Text.h"

namespace qd {

namespace {

constexpr float glideRate = 5;             // share of the gap closed per second of scaled time
constexpr float settledDistance = 0.001f;  // a bar this close to its value stays put

}  // namespace

void QFUnitInfo::Register() {
  // SetInfo is called from code only: an operation reached by name takes at most one bool, int, float, text or
  // reference.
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
      .Op("FlashHealthBar", &QFUnitInfo::FlashHealthBar);
}

Slider& QFUnitInfo::HealthBar() const {
  Slider* bar = healthBar.Get();
  if (bar == nullptr) throw std::logic_error("QFUnitInfo on '" + GetObject().name + "' has no healthBar");
  return *bar;
}

void QFUnitInfo::SetInfo(const std::string& setName, Sprite* setSprite, int32_t setRank, float setHealth) {
  isSet = true;
  if (Text* label = nameText.Get()) label->text = setName;
  if (Image* picture = avatar.Get()) picture->sprite = setSprite;
  SetRank(setRank);
  // A new unit's bar starts on its value: no glide, no flash, the flash bar left as it is.
  healthValue = setHealth;
  HealthBar().SetValue(setHealth);
}

void QFUnitInfo::SetRank(int32_t setRank) {
  if (Text* label = rankText.Get()) label->text = "LVL " + std::to_string(setRank);
}

void QFUnitInfo::SetHealth(float setValue) {
  healthValue = setValue;
  FlashHealthBar();
}

void QFUnitInfo::FlashHealthBar() {
  if (Animator* animator = flashAnimator.Get()) animator->Play("SliderFlashShow");
}

void QFUnitInfo::Update() {
  if (!isSet) return;
  Slider& bar = HealthBar();
  const float v = bar.GetValue();
  if (std::fabs(v - healthValue) <= settledDistance) return;
  // Scaled time: the bars stand still while the game is paused.
  bar.SetValue(MathUtil::Glide(v, healthValue, glideRate, GetTime().deltaTime));
  if (Slider* mirror = flashBar.Get()) mirror->SetValue(bar.GetValue());
}

}  // namespace qd
