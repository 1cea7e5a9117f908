#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Gl.h"

typedef struct _TTF_Font TTF_Font;

namespace qd {

// Text drawn into textures with SDL2_ttf, white on clear so a colour can tint it. A texture is
// kept while it is asked for and dropped a little after it no longer is (a typing effect makes
// a new one per character).
class TextTextures {
 public:
  enum class Align { Left = 0, Center = 1, Right = 2 };

  struct Texture {
    GLuint id = 0;
    int width = 0;   // [pixels]
    int height = 0;  // [pixels]
    int64_t lastUsed = 0;
  };

  // Throws std::runtime_error naming the font file when SDL2_ttf cannot start or read it.
  explicit TextTextures(std::filesystem::path fontFile);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // `text` (UTF-8) in a font `pixelSize` high, lines broken to fit `wrapWidth` pixels (0: only
  // at line breaks); null when there is nothing to draw.
  const Texture* Get(const std::string& text, int pixelSize, int wrapWidth, Align align);
  // [pixels] the font's line height, and the width of one line of `text` (no breaks) drawn
  // `pixelSize` high; 0 when the font cannot be had.
  int LineHeight(int pixelSize);
  int LineWidth(const std::string& text, int pixelSize);
  // Forgets textures not asked for in the last few frames.
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize);

  using Key = std::tuple<std::string, int, int, int>;
  std::filesystem::path fontFile;
  std::map<int, TTF_Font*> fonts;
  std::map<Key, Texture> textures;
  int64_t frame = 0;
  bool reported = false;
};

}  // namespace qd
