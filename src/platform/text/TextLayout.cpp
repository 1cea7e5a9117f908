#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Utf8.h"

namespace qd {

namespace {

struct Character {
  int glyph = 0;
  bool space = false;
  float x = 0;        // pen position on the paragraph laid in one line, kerning included
  float advance = 0;  // [pixels]
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

TextLayout::TextLayout(const Font& font, std::string_view text, int size, float wrapWidth, Align align)
    : pixelSize(size), metrics(font.At(size)) {
  const float scale = metrics.scale;
  const bool wrap = wrapWidth > 0;
  std::vector<Character> paragraph;
  // One paragraph per line break; every paragraph gives at least one line.
  size_t at = 0;
  while (true) {
    paragraph.clear();
    int previous = -1;
    float pen = 0;
    while (at < text.size() && text[at] != '\n') {
      const char32_t c = Utf8::Next(text, at);
      if (c == '\r') continue;
      Character ch;
      ch.space = IsSpace(c);
      ch.glyph = font.Glyph(c == '\t' ? U' ' : c);
      if (previous >= 0) pen += static_cast<float>(font.Kerning(previous, ch.glyph)) * scale;
      ch.x = pen;
      ch.advance = static_cast<float>(font.Advance(ch.glyph)) * scale;
      pen += ch.advance;
      previous = ch.glyph;
      paragraph.push_back(ch);
    }
    // From character `a` up to (not including) `b`, as a line starting at `a`.
    auto span = [&](size_t a, size_t b) {
      return b > a ? paragraph[b - 1].x + paragraph[b - 1].advance - paragraph[a].x : 0.0f;
    };
    auto emit = [&](size_t a, size_t b) {
      Line line;
      line.firstGlyph = glyphs.size();
      size_t inked = b;
      while (inked > a && paragraph[inked - 1].space) --inked;
      line.width = span(a, inked);
      line.advance = span(a, b);
      for (size_t i = a; i < b; ++i)
        glyphs.push_back({paragraph[i].glyph, paragraph[i].x - paragraph[a].x, static_cast<int>(lines.size())});
      line.glyphCount = glyphs.size() - line.firstGlyph;
      lines.push_back(line);
    };
    size_t lineStart = 0, i = 0;
    bool lineHasWord = false;
    while (i < paragraph.size()) {
      size_t wordStart = i;
      while (wordStart < paragraph.size() && paragraph[wordStart].space) ++wordStart;
      size_t wordEnd = wordStart;
      while (wordEnd < paragraph.size() && !paragraph[wordEnd].space) ++wordEnd;
      if (wrap && lineHasWord && wordEnd > wordStart && span(lineStart, wordEnd) > wrapWidth) {
        emit(lineStart, wordStart);  // the spaces before the word stay on the line they end
        lineStart = wordStart;
        lineHasWord = false;
      }
      // A word wider than a whole line goes in pieces, each as long as fits (one at least).
      while (wrap && wordEnd > lineStart + 1 && span(lineStart, wordEnd) > wrapWidth) {
        size_t cut = lineStart + 1;
        while (cut + 1 < wordEnd && span(lineStart, cut + 1) <= wrapWidth) ++cut;
        emit(lineStart, cut);
        lineStart = cut;
        splitWord = true;
      }
      if (wordEnd > wordStart) lineHasWord = true;
      i = wordEnd;
    }
    emit(lineStart, paragraph.size());
    if (at >= text.size()) break;
    ++at;  // the line break
  }

  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  width = static_cast<int>(std::ceil(widest));
  height = metrics.lineHeight * static_cast<int>(lines.size());
  for (Line& line : lines) {
    const float room = static_cast<float>(width) - line.width;
    line.x = align == Align::Center ? std::round(room * 0.5f) : align == Align::Right ? room : 0;
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) glyphs[g].x += line.x;
  }
}

int TextLayout::BestFitSize(const Font& font, std::string_view text, int minSize, int maxSize, float width,
                            float height) {
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  auto fits = [&](int size) {
    const TextLayout layout(font, text, size, width, Align::Left);
    return !layout.SplitAWord() && static_cast<float>(layout.Height()) <= height &&
           (width <= 0 || static_cast<float>(layout.Width()) <= width);
  };
  if (fits(maxSize)) return maxSize;
  // Larger sizes fit less: search for the largest that still fits.
  int low = minSize, high = maxSize;  // fits(low) unknown, fits(high) false
  if (!fits(low)) return minSize;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

Font::Coverage TextLayout::Draw(const Font& font) const {
  Font::Coverage coverage;
  coverage.width = width;
  coverage.height = height;
  coverage.alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const PlacedGlyph& g : glyphs)
    font.Draw(g.glyph, metrics.scale, g.x, g.line * metrics.lineHeight + metrics.ascent, coverage);
  return coverage;
}

}  // namespace qd
