/*
 * Picks the icon and the tint for a kind of log entry out of the style held here, which is
 * registered as a single field. The icon comes back as a plain pointer, null for a sprite left
 * empty, so callers must allow for that.
 */
#include "console/LogwellResources.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void LogwellResources::Register() {
  TypeBuilder<LogwellResources>("LogwellResources").Field("DefaultStyle", &LogwellResources::DefaultStyle);
}

Sprite* LogwellResources::GetIconSpriteFromLogType(LogwellLogType type) const {
  switch (type) {
    case LogwellLogType::Warning:
      return DefaultStyle.WarningSprite.Get();
    case LogwellLogType::Info:
      return DefaultStyle.InfoSprite.Get();
    default:
      return DefaultStyle.ErrorSprite.Get();
  }
}

Color LogwellResources::GetColorFromLogType(LogwellLogType type) const {
  switch (type) {
    case LogwellLogType::Warning:
      return DefaultStyle.WarningColor;
    case LogwellLogType::Info:
      return DefaultStyle.LogColor;
    default:
      return DefaultStyle.ErrorColor;
  }
}

}  // namespace qd
