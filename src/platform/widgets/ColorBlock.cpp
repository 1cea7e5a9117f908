/*
 * Binds each tint field to its name in files; the strings are part of the file format, so changing
 * one affects how existing files are read.
 */
#include "platform/widgets/ColorBlock.h"

#include "platform/data/RecordCodec.h"

namespace qd {

void ColorBlock::Reflect(RecordBuilder<ColorBlock>& fields) {
  fields.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

}  // namespace qd
