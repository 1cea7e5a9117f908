#pragma once
#include "platform/text/TextLayout.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/Text.h"

namespace qd {

// How a Text widget is laid out in its rect, as the renderer draws it: the pixel size (best fit
// included), the wrap width, and where the laid-out block goes for the text's anchor. Tests use
// the same steps to know where text shows without a window.
class TextPlacement {
 public:
  struct Size {
    int pixelSize = 0;  // [pixels] type size
    int wrap = 0;       // [pixels] line width to wrap at
  };
  // A text laid out in a rect: the block and where it lands [rect units].
  struct Laid {
    TextLayout layout;
    Rect placed;
  };

  // `rect` is in canvas units, `pixelsPerUnit` the canvas scale; world-space text is drawn
  // `raster` times finer than its canvas units so that it shows sharp at the size it appears.
  static Size SizeFor(const Font& font, const Text& text, const Rect& rect, float pixelsPerUnit, float raster);
  static TextLayout::Align AlignOf(TextAnchor anchor);
  // Where a block `width` by `height` [rect units] sits in `rect` for `anchor`, on whole units
  // when `wholeUnits` (screen pixels, for crisp glyphs).
  static Rect Place(float width, float height, TextAnchor anchor, const Rect& rect, bool wholeUnits);
  // Both steps for a screen-space text.
  static Laid Lay(const Font& font, const Text& text, const Rect& rect, float pixelsPerUnit);
};

}  // namespace qd
