#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Gl.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

namespace qd {

// Laid-out text drawn into textures, white on clear so a colour can tint it. A texture is kept
// while it is asked for and dropped a little after it no longer is (a typing effect makes a new
// one per character).
class TextTextures {
 public:
  struct Texture {
    GLuint id = 0;   // 0 when nothing shows (spaces alone)
    int width = 0;   // [pixels]
    int height = 0;  // [pixels]
    int lineHeight = 0;
    float caretX = 0;  // [pixels] after the last line's last character
    int64_t lastUsed = 0;
  };

  // Throws std::runtime_error naming the font file when it cannot be read.
  explicit TextTextures(const std::filesystem::path& fontFile);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  const Font& TheFont() const { return font; }
  // `text` (UTF-8) at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at line
  // breaks).
  const Texture* Get(const std::string& text, int pixelSize, int wrapWidth, TextLayout::Align align);
  // [pixels] the line height at `pixelSize`.
  int LineHeight(int pixelSize) const;
  // Forgets textures not asked for in the last few frames.
  void EndFrame();

 private:
  void Upload(const TextLayout& layout, Texture& texture) const;

  using Key = std::tuple<std::string, int, int, int>;
  Font font;
  std::map<Key, Texture> textures;
  int64_t frame = 0;
};

}  // namespace qd
