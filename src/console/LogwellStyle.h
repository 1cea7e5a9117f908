#pragma once
#include "platform/core/Ref.h"
#include "platform/data/RecordCodec.h"
#include "platform/math/Color.h"
#include "platform/widgets/Sprite.h"

namespace qd {

// Colours and sprites of the log console. Sprites left empty draw plain blocks of colour.
struct LogwellStyle {
  Color FirstColor = Color::White();  // background of rows 0, 2, 4, ...
  Color SecondColor = Color::Gray();  // background of rows 1, 3, 5, ...
  Ref<Sprite> InfoSprite;
  Ref<Sprite> WarningSprite;
  Ref<Sprite> ErrorSprite;
  Ref<Sprite> ScrollLocked;    // the scroll-lock button while locked
  Ref<Sprite> ScrollUnlocked;  // the scroll-lock button while unlocked
  // Notification tints; translucent so the game shows through.
  Color WarningColor = Color::FromBytes(255, 193, 22, 125);
  Color ErrorColor = Color::FromBytes(234, 67, 53, 125);
  Color LogColor = Color::FromBytes(10, 170, 240, 125);

  static void Reflect(RecordBuilder<LogwellStyle>& fields);
};

}  // namespace qd
