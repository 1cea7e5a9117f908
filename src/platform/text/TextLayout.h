#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

namespace qd {

// A text laid out in lines at one pixel size: where each glyph goes and how large the block is
// [pixels, origin at the block's top left, y down]. Lines break at line breaks, and, given a
// wrap width, after the last word that fits (a word wider than the whole width is split
// between characters). Each line sits left, centred or right in the block, which is as wide as
// its widest line.
class TextLayout {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };

  struct Line {
    float x = 0;        // where it starts in the block
    float width = 0;    // without the spaces it ends in
    float advance = 0;  // with them: where a caret after the line's last character goes
    size_t firstGlyph = 0, glyphCount = 0;
  };
  struct PlacedGlyph {
    int glyph = 0;
    float x = 0;  // pen position in the block
    int line = 0;
  };

  // `wrapWidth` <= 0 breaks only at line breaks. `text` is UTF-8; broken bytes show as U+FFFD.
  TextLayout(const Font& font, std::string_view text, int pixelSize, float wrapWidth, Align align);

  // The largest size from `minSize` to `maxSize` at which `text` wrapped to `width` fits in
  // `height` without splitting a word; `minSize` when none does.
  static int BestFitSize(const Font& font, std::string_view text, int minSize, int maxSize, float width, float height);

  int PixelSize() const { return pixelSize; }
  const Font::Metrics& Metrics() const { return metrics; }
  const std::vector<Line>& Lines() const { return lines; }
  const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
  int Width() const { return width; }    // [pixels] whole pixels covering the widest line
  int Height() const { return height; }  // [pixels] line height times the line count
  // True when some word was wider than the wrap width and was split inside.
  bool SplitAWord() const { return splitWord; }
  // The block drawn white-on-clear as coverage, Width() by Height().
  Font::Coverage Draw(const Font& font) const;

 private:
  int pixelSize = 0;
  Font::Metrics metrics;
  std::vector<Line> lines;
  std::vector<PlacedGlyph> glyphs;
  int width = 0, height = 0;
  bool splitWord = false;
};

}  // namespace qd
