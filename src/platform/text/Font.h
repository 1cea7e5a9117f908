#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qd {

// A TrueType font read once from its file: metrics, kerning and anti-aliased glyph coverage at
// any pixel size. Knows nothing of GL, so layouts can be measured without a window.
class Font {
 public:
  // [pixels] the vertical metrics at one size; a size is the em height, as type sizes are.
  struct Metrics {
    float scale = 0;     // pixels per font unit
    int ascent = 0;      // baseline below a line's top
    int lineHeight = 0;  // from one line's top to the next one's
  };

  // 8-bit coverage, top row first.
  struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
  };

  // Throws std::runtime_error naming the file when it cannot be read or is not a TrueType font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The game's font: the copy staged with the content (a browser has no system fonts), or the
  // system's own for a content folder that has none, such as a test's.
  static std::filesystem::path InContent(const std::filesystem::path& contentDir);

  Metrics At(int pixelSize) const;
  // The glyph drawn for `character` (the font's missing-glyph box when it has none).
  int Glyph(char32_t character) const;
  // [font units] how far the pen moves after `glyph`, and the kerning between a pair.
  int Advance(int glyph) const;
  int Kerning(int left, int right) const;
  // Draws `glyph` with its origin at (`x`, `baseline`) [pixels, y down] into `into`, keeping
  // the stronger coverage where glyphs touch; what falls outside is cut. The fraction of `x`
  // shifts the outline, so spacing stays even between whole pixels.
  void Draw(int glyph, float scale, float x, int baseline, Coverage& into) const;

 private:
  struct Data;
  std::unique_ptr<Data> data;
  mutable std::unordered_map<char32_t, int> glyphs;
  mutable std::unordered_map<uint64_t, int> kerning;
};

}  // namespace qd
