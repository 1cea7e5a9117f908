// Text laid out with the game's own font, as the renderer draws it: wrapping, alignment,
// kerning, best fit and where a block lands in its rect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextPlacement.h"

namespace qd::test {
namespace {

using Align = TextLayout::Align;

const Font& GameFont() {
  static const Font font(Font::InContent(QD_CONTENT_DIR));
  return font;
}

float OneLine(const std::string& text, int size = 20) {
  const TextLayout layout(GameFont(), text, size, 0, Align::Left);
  EXPECT_EQ(layout.Lines().size(), 1u);
  return layout.Lines().front().width;
}

// The characters of each line, read back from the glyphs placed on it.
std::vector<size_t> GlyphsPerLine(const TextLayout& layout) {
  std::vector<size_t> counts;
  for (const TextLayout::Line& line : layout.Lines()) counts.push_back(line.glyphCount);
  return counts;
}

TEST(TextLayoutTest, TheStagedFontIsTheGamesAndMissingOrBrokenFilesSayWhich) {
  EXPECT_EQ(Font::InContent(QD_CONTENT_DIR), std::filesystem::path(QD_CONTENT_DIR) / "fonts" / "DejaVuSans.ttf");
  TempFolder dir;
  const std::filesystem::path notAFont = dir.path / "font.ttf";
  std::ofstream(notAFont) << "not a font at all";
  for (const std::filesystem::path& file : {dir.path / "missing.ttf", notAFont}) {
    try {
      const Font font(file);
      ADD_FAILURE() << file << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
}

TEST(TextLayoutTest, LinesWrapAfterTheLastWordThatFitsAndAtLineBreaks) {
  const float twoWords = OneLine("alpha beta");
  // Exactly as wide as the first two words: the third goes to a new line, the space before it
  // stays behind and counts for nothing.
  const TextLayout wrapped(GameFont(), "alpha beta gamma", 20, twoWords, Align::Left);
  ASSERT_EQ(wrapped.Lines().size(), 2u);
  EXPECT_EQ(GlyphsPerLine(wrapped), (std::vector<size_t>{11, 5}));
  EXPECT_FLOAT_EQ(wrapped.Lines()[0].width, twoWords);
  EXPECT_FALSE(wrapped.SplitAWord());
  EXPECT_EQ(wrapped.Width(), static_cast<int>(std::ceil(twoWords)));
  EXPECT_EQ(wrapped.Height(), 2 * wrapped.Metrics().lineHeight);

  const TextLayout breaks(GameFont(), "one\n\nthree\n", 20, 0, Align::Left);
  EXPECT_EQ(GlyphsPerLine(breaks), (std::vector<size_t>{3, 0, 5, 0}));

  // No width, no wrapping however long.
  const TextLayout unwrapped(GameFont(), "alpha beta gamma delta epsilon", 20, 0, Align::Left);
  EXPECT_EQ(unwrapped.Lines().size(), 1u);
}

TEST(TextLayoutTest, AWordWiderThanTheLineIsSplitBetweenCharacters) {
  const float width = OneLine("abcd");
  const TextLayout layout(GameFont(), "abcdefghij", 20, width, Align::Left);
  ASSERT_GE(layout.Lines().size(), 3u);
  EXPECT_TRUE(layout.SplitAWord());
  for (const TextLayout::Line& line : layout.Lines()) {
    EXPECT_LE(line.width, width);
    EXPECT_GE(line.glyphCount, 1u);
  }
  // Even a line narrower than one character takes one and moves on.
  const TextLayout narrow(GameFont(), "abc", 20, 1, Align::Left);
  EXPECT_EQ(GlyphsPerLine(narrow), (std::vector<size_t>{1, 1, 1}));
}

TEST(TextLayoutTest, LinesSitLeftCentredOrRightInABlockAsWideAsTheWidest) {
  const std::string text = "a much longer line\nshort";
  const float longest = OneLine("a much longer line"), shortest = OneLine("short");
  struct Case {
    Align align;
    float expectedX;
  };
  const int block = static_cast<int>(std::ceil(longest));
  for (const Case& c : {Case{Align::Left, 0}, Case{Align::Center, std::round((block - shortest) * 0.5f)},
                        Case{Align::Right, block - shortest}}) {
    const TextLayout layout(GameFont(), text, 20, 0, c.align);
    EXPECT_EQ(layout.Width(), block);
    EXPECT_FLOAT_EQ(layout.Lines()[1].x, c.expectedX) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(layout.Glyphs()[layout.Lines()[1].firstGlyph].x, c.expectedX);
  }
}

TEST(TextLayoutTest, PairsAreKernedAndTrailingSpacesMoveOnlyTheCaret) {
  EXPECT_LT(OneLine("AV"), OneLine("A") + OneLine("V"));
  const TextLayout spaced(GameFont(), "ab  ", 20, 0, Align::Left);
  EXPECT_FLOAT_EQ(spaced.Lines()[0].width, OneLine("ab"));
  EXPECT_GT(spaced.Lines()[0].advance, spaced.Lines()[0].width + 2 * OneLine("a") * 0.3f);
  EXPECT_EQ(spaced.Width(), static_cast<int>(std::ceil(OneLine("ab"))));
}

TEST(TextLayoutTest, TextGrowsWithItsSizeAndBrokenTextStillShows) {
  EXPECT_NEAR(OneLine("Level complete", 40) / OneLine("Level complete", 20), 2.0f, 0.05f);
  const Font::Metrics m = GameFont().At(20);
  EXPECT_GT(m.ascent, 14);
  EXPECT_GE(m.lineHeight, 20);
  EXPECT_LE(m.lineHeight, 26);
  // Accents, a character the font lacks and broken bytes all take room instead of vanishing.
  for (const std::string text : {"\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80",
                                 "a\xFF"
                                 "b"}) {
    const TextLayout layout(GameFont(), text, 20, 0, Align::Left);
    EXPECT_GT(layout.Width(), 0) << text;
  }
}

TEST(TextLayoutTest, DrawingGivesSmoothCoverageInsideTheBlock) {
  const TextLayout layout(GameFont(), "Quiz\ndelve", 24, 0, Align::Center);
  const Font::Coverage coverage = layout.Draw(GameFont());
  ASSERT_EQ(coverage.width, layout.Width());
  ASSERT_EQ(coverage.height, layout.Height());
  size_t solid = 0, partial = 0;
  for (const uint8_t a : coverage.alpha) {
    if (a == 255) ++solid;
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GT(solid, 50u);
  EXPECT_GT(partial, 50u) << "edges are anti-aliased";
  // Ink on both lines: the second line's glyphs land below the first one's.
  auto inkInRows = [&](int from, int to) {
    size_t ink = 0;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < coverage.width; ++x) ink += coverage.alpha[static_cast<size_t>(y * coverage.width + x)] > 0;
    return ink;
  };
  const int line = layout.Metrics().lineHeight;
  EXPECT_GT(inkInRows(0, line), 50u);
  EXPECT_GT(inkInRows(line, 2 * line), 50u);
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsWithoutSplittingWords) {
  const std::string question = "Which Spanish artist helped to found the style of painting called Cubism?";
  const float width = 300, height = 80;
  const int size = TextLayout::BestFitSize(GameFont(), question, 8, 40, width, height);
  ASSERT_GT(size, 8);
  ASSERT_LT(size, 40);
  const TextLayout fits(GameFont(), question, size, width, Align::Left);
  EXPECT_LE(fits.Height(), height);
  EXPECT_FALSE(fits.SplitAWord());
  const TextLayout tooLarge(GameFont(), question, size + 1, width, Align::Left);
  EXPECT_TRUE(tooLarge.Height() > height || tooLarge.SplitAWord());

  EXPECT_EQ(TextLayout::BestFitSize(GameFont(), "Hi", 8, 40, width, height), 40) << "room to spare";
  EXPECT_EQ(TextLayout::BestFitSize(GameFont(), question, 8, 40, width, 2), 8) << "nothing fits";
  // A word longer than the whole width never fits whole: the smallest size it is.
  EXPECT_EQ(TextLayout::BestFitSize(GameFont(), "Pneumonoultramicroscopic", 12, 40, 20, 500), 12);
}

TEST(TextLayoutTest, AWidgetsTextLandsWhereItsAnchorSaysAtItsCanvasScale) {
  Text text;
  text.text = "Coins";
  text.fontSize = 20;
  const Rect rect{100, 200, 300, 100};  // [pixels, origin bottom left]
  struct Case {
    TextAnchor anchor;
    float expectedX, expectedY;  // of the block's lower left corner, the block being w x h
  };
  for (const float scale : {1.0f, 2.0f}) {
    text.alignment = TextAnchor::UpperLeft;
    const TextPlacement::Laid laid = TextPlacement::Lay(GameFont(), text, rect, scale);
    EXPECT_EQ(laid.layout.PixelSize(), static_cast<int>(20 * scale));
    const float w = static_cast<float>(laid.layout.Width()), h = static_cast<float>(laid.layout.Height());
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 100, 300 - h},
        {TextAnchor::MiddleCenter, std::round(100 + (300 - w) / 2), std::round(200 + (100 - h) / 2)},
        {TextAnchor::LowerRight, 400 - w, 200},
    };
    for (const Case& c : cases) {
      text.alignment = c.anchor;
      const Rect placed = TextPlacement::Lay(GameFont(), text, rect, scale).placed;
      EXPECT_FLOAT_EQ(placed.x, c.expectedX) << static_cast<int>(c.anchor) << " at scale " << scale;
      EXPECT_FLOAT_EQ(placed.y, c.expectedY) << static_cast<int>(c.anchor) << " at scale " << scale;
    }
  }
  // Best fit shrinks a long text into a short rect, in canvas units times the scale.
  text.text = "Which Spanish artist helped to found the style of painting called Cubism?";
  text.bestFit = true;
  text.minFontSize = 6;
  const TextPlacement::Size fitted = TextPlacement::SizeFor(GameFont(), text, {0, 0, 300, 40}, 2, 1);
  EXPECT_LT(fitted.pixelSize, 40);
  EXPECT_GE(fitted.pixelSize, 12);
  EXPECT_EQ(fitted.wrap, 300);
  text.bestFit = false;
  EXPECT_EQ(TextPlacement::SizeFor(GameFont(), text, {0, 0, 300, 40}, 2, 1).pixelSize, 40);
}

}  // namespace
}  // namespace qd::test
