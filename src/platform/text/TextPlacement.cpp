/*
 * Picks a pixel size and wrap width for a text, lays it out and anchors the block in its
 * rectangle. Lay runs the chain: SizeFor feeds TextLayout, whose measured size goes to Place.
 * AlignOf and Place both read the anchor as row * 3 + column, so they depend on the numeric order
 * of TextAnchor.
 */
#include "platform/text/TextPlacement.h"

#include <cmath>

namespace qd {

TextPlacement::Size TextPlacement::SizeFor(const Font& font, const Text& text, const Rect& rect, float pixelsPerUnit,
                                           float raster) {
  // Font sizes take both factors, the rectangle just raster: size 20 at 1.5 and raster 2 gives 60,
  // while a width of 100.7 wraps at 201.
  const float scale = pixelsPerUnit * raster;
  Size size;
  size.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  size.wrap = static_cast<int>(std::floor(rect.width * raster));
  if (text.bestFit && !text.text.empty()) {
    const int smallest = static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * scale));
    // The font size is the upper bound, and min keeps the lower one from passing it: a minimum of
    // 40 with size 30 searches 30 to 30.
    size.pixelSize = TextLayout::BestFitSize(font, text.text, std::min(smallest, size.pixelSize), size.pixelSize,
                                             static_cast<float>(size.wrap), rect.height * raster);
  }
  return size;
}

TextLayout::Align TextPlacement::AlignOf(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 1:
      return TextLayout::Align::Center;
    case 2:
      return TextLayout::Align::Right;
    default:
      return TextLayout::Align::Left;
  }
}

Rect TextPlacement::Place(float width, float height, TextAnchor anchor, const Rect& r, bool wholeUnits) {
  // Anchor 5 gives column 2 and row 1: right edge, middle height.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;  // row 0 is the upper one
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.XMax() - width;
  // Here y grows upwards, so the upper row hangs from YMax.
  float y = row == 0 ? r.YMax() - height : row == 1 ? r.y + (r.height - height) * 0.5f : r.y;
  if (wholeUnits) {
    // Centring a width of 51 in 100 gives 24.5, which rounds to 25.
    x = std::round(x);
    y = std::round(y);
  }
  return {x, y, width, height};
}

TextPlacement::Laid TextPlacement::Lay(const Font& font, const Text& text, const Rect& rect, float pixelsPerUnit) {
  const Size size = SizeFor(font, text, rect, pixelsPerUnit, 1);
  TextLayout layout(font, text.text, size.pixelSize, static_cast<float>(size.wrap), AlignOf(text.alignment));
  // Measured before the return moves the layout away.
  const Rect placed =
      Place(static_cast<float>(layout.Width()), static_cast<float>(layout.Height()), text.alignment, rect, true);
  return {std::move(layout), placed};
}

}  // namespace qd
