/*
 * Reads a font through stb_truetype and offers the steps a layout needs: At gives the scale for a
 * size, Glyph, Advance and Kerning measure, and Draw rasterises. Advances and kerning are in font
 * units until multiplied by that scale. Glyph and Kerning fill their caches inside const methods
 * without a lock, so sharing one Font between threads needs outside locking.
 */
#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/data/RegularFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace qd {

namespace {
constexpr size_t maxFontBytes = size_t{64} << 20;  // far above any real font
}  // namespace

struct Font::Data {
  std::vector<unsigned char> bytes;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font(const std::filesystem::path& file) : data(std::make_unique<Data>()) {
  std::string problem;
  const std::optional<std::string> bytes = RegularFile::ReadAll(file, maxFontBytes, problem);
  if (!bytes) throw std::runtime_error(file.string() + ": cannot read the font");
  // Filled before stbtt_InitFont and left alone afterwards, because info keeps a pointer into this
  // buffer.
  data->bytes.assign(bytes->begin(), bytes->end());
  // An empty file has no header to look at, so -1 sends it to the same error as an unknown format.
  const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || stbtt_InitFont(&data->info, data->bytes.data(), offset) == 0)
    throw std::runtime_error(file.string() + ": not a TrueType font");
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
}

Font::~Font() = default;

std::filesystem::path Font::InContent(const std::filesystem::path& contentDir) {
  const std::filesystem::path staged = contentDir / "fonts" / "DejaVuSans.ttf";
  // With an error code, a folder that can't be examined counts as having no staged copy instead of
  // throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(staged, ec)) return staged;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font::Metrics Font::At(int pixelSize) const {
  Metrics m;
  m.scale = stbtt_ScaleForMappingEmToPixels(&data->info, static_cast<float>(pixelSize));
  m.ascent = static_cast<int>(std::ceil(static_cast<float>(data->ascent) * m.scale));
  // Font units count upwards from the baseline, so descent is normally negative and is negated
  // here.
  const int descent = static_cast<int>(std::ceil(static_cast<float>(-data->descent) * m.scale));
  // Rounding the parts separately can exceed the rounded sum: 9.2 and 2.3 give 10 + 3 = 13, while
  // 11.5 gives 12. The larger value keeps neighbouring lines from overlapping.
  m.lineHeight =
      std::max(m.ascent + descent,
               static_cast<int>(std::ceil(static_cast<float>(data->ascent - data->descent + data->lineGap) * m.scale)));
  return m;
}

int Font::Glyph(char32_t character) const {
  auto it = glyphs.find(character);
  if (it == glyphs.end())
    it = glyphs.emplace(character, stbtt_FindGlyphIndex(&data->info, static_cast<int>(character))).first;
  return it->second;
}

int Font::Advance(int glyph) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&data->info, glyph, &advance, &bearing);
  return advance;
}

int Font::Kerning(int left, int right) const {
  if (data->info.kern == 0 && data->info.gpos == 0) return 0;
  // Left fills the high half and right the low half, so (3, 5) and (5, 3) get different keys.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
  auto it = kerning.find(key);
  if (it == kerning.end()) it = kerning.emplace(key, stbtt_GetGlyphKernAdvance(&data->info, left, right)).first;
  return it->second;
}

void Font::Draw(int glyph, float scale, float x, int baseline, Coverage& into) const {
  // Floor, not truncation, keeps the shift from going negative: x = -0.25 gives whole -1 and shift
  // 0.75.
  const float whole = std::floor(x);
  const float shift = x - whole;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&data->info, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // Blank glyphs such as a space have an empty box.
  if (w <= 0 || h <= 0) return;
  std::vector<unsigned char> drawn(static_cast<size_t>(w) * static_cast<size_t>(h));
  stbtt_MakeGlyphBitmapSubpixel(&data->info, drawn.data(), w, h, w, scale, scale, shift, 0, glyph);
  // The box is relative to the origin with y down, so y0 is usually negative: baseline 20 and y0
  // -14 put the top at 6.
  const int left = static_cast<int>(whole) + x0, top = baseline + y0;
  // Starting at -top skips the rows above the target; a top of -3 starts at row 3.
  for (int row = std::max(0, -top); row < h && top + row < into.height; ++row)
    for (int column = std::max(0, -left); column < w && left + column < into.width; ++column) {
      uint8_t& target = into.alpha[static_cast<size_t>(top + row) * static_cast<size_t>(into.width) +
                                   static_cast<size_t>(left + column)];
      target = std::max(target, drawn[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(column)]);
    }
}

}  // namespace qd
