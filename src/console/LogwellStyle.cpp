/*
 * Ties each colour and sprite of the style to the name its stored data uses. The names are plain
 * strings, so a member can be renamed freely, while a changed string no longer matches data saved
 * under the old one.
 */
#include "console/LogwellStyle.h"

#include "platform/data/RefCodec.h"

namespace qd {

void LogwellStyle::Reflect(RecordBuilder<LogwellStyle>& fields) {
  fields.Field("FirstColor", &LogwellStyle::FirstColor)
      .Field("SecondColor", &LogwellStyle::SecondColor)
      .Field("InfoSprite", &LogwellStyle::InfoSprite)
      .Field("WarningSprite", &LogwellStyle::WarningSprite)
      .Field("ErrorSprite", &LogwellStyle::ErrorSprite)
      .Field("ScrollLocked", &LogwellStyle::ScrollLocked)
      .Field("ScrollUnlocked", &LogwellStyle::ScrollUnlocked)
      .Field("WarningColor", &LogwellStyle::WarningColor)
      .Field("ErrorColor", &LogwellStyle::ErrorColor)
      .Field("LogColor", &LogwellStyle::LogColor);
}

}  // namespace qd
