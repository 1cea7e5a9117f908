/*
 * Caches drawn text as GL textures. Get looks a request up and, on a miss, lays the text out, has
 * Upload turn its coverage into a texture and stores the result. Each request stamps its entry
 * with the current frame number; EndFrame advances that number and deletes entries whose stamp has
 * grown too old, so it belongs at the end of every frame.
 */
#include "platform/render/TextTextures.h"

#include <algorithm>

namespace qd {

namespace {
constexpr int64_t keepFrames = 90;  // unused textures go after this many frames
constexpr int maxPixelSize = 512;
}  // namespace

TextTextures::TextTextures(const std::filesystem::path& fontFile) : font(fontFile) {}

TextTextures::~TextTextures() {
  for (auto& [key, texture] : textures)
    if (texture.id != 0) glDeleteTextures(1, &texture.id);
}

// The returned pointer survives later insertions, because std::map never moves its nodes, but it
// dangles once EndFrame drops the entry.
const TextTextures::Texture* TextTextures::Get(const std::string& text, int pixelSize, int wrapWidth,
                                               TextLayout::Align align) {
  // Clamped before the key is built, so requests for 600 and 512 pixels share one entry.
  pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
  wrapWidth = std::max(wrapWidth, 0);
  Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
  if (auto it = textures.find(key); it != textures.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  const TextLayout layout(font, text, pixelSize, static_cast<float>(wrapWidth), align);
  Texture texture;
  texture.width = layout.Width();
  texture.height = layout.Height();
  texture.lineHeight = layout.Metrics().lineHeight;
  const TextLayout::Line& last = layout.Lines().back();
  texture.caretX = last.x + last.advance;
  texture.lastUsed = frame;
  if (texture.width > 0 && texture.height > 0) Upload(layout, texture);
  return &textures.emplace(std::move(key), texture).first->second;
}

void TextTextures::Upload(const TextLayout& layout, Texture& texture) const {
  const Font::Coverage coverage = layout.Draw(font);
  // White everywhere, the coverage as alpha: the widget shader's tint does the rest.
  std::vector<uint8_t> rgba(coverage.alpha.size() * 4, 255);
  // Alpha is the fourth byte of each pixel: coverage 2 goes to byte 11.
  for (size_t i = 0; i < coverage.alpha.size(); ++i) rgba[i * 4 + 3] = coverage.alpha[i];
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int TextTextures::LineHeight(int pixelSize) const { return font.At(std::clamp(pixelSize, 1, maxPixelSize)).lineHeight; }

void TextTextures::EndFrame() {
  ++frame;
  for (auto it = textures.begin(); it != textures.end();) {
    // An entry last used in frame 10 stays while the counter is at most 100 and goes when it
    // reaches 101.
    if (frame - it->second.lastUsed > keepFrames) {
      if (it->second.id != 0) glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qd
