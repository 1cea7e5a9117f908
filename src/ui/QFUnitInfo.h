#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

class Animator;
class Image;
class Slider;
class Sprite;
class Text;

// A unit's panel: name, avatar, rank and a health bar that glides to its value.
class QFUnitInfo : public Component {
 public:
  Ref<Text> nameText;
  Ref<Image> avatar;
  Ref<Text> rankText;
  Ref<Slider> healthBar;
  Ref<Slider> flashBar;
  Ref<Text> healthText;
  Ref<Animator> flashAnimator;

  static void Register();
  void SetInfo(const std::string& setName, Sprite* setSprite, int32_t setRank, float setHealth);
  // setValue is a fraction of full health, 0..1.
  void SetHealth(float setValue);
  // The "LVL n" label alone.
  void SetRank(int32_t setRank);
  void FlashHealthBar();
  void Update() override;

 private:
  // The health bar, which a panel in use must have; throws std::logic_error naming the object.
  Slider& HealthBar() const;

  float healthValue = 0;  // the health fraction the bar moves toward, 0..1
  bool isSet = false;
};

}  // namespace qd
