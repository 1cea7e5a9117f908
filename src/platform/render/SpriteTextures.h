#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/render/Gl.h"

namespace qd {

class Sprite;

// GPU textures of the sprites' PNG files, read once each from the content folder. A generated
// (solid) sprite, or a file that cannot be read, draws as the plain white texture, which the
// colour then tints; an unreadable file is reported once.
class SpriteTextures {
 public:
  explicit SpriteTextures(std::filesystem::path contentDir);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  GLuint White() const { return white; }
  // The texture to draw `sprite` with (White() for none). Pictures in the world are drawn at
  // many sizes and get mipmaps; interface pictures are drawn near their own size and need none,
  // which saves building them.
  GLuint For(const Sprite* sprite, bool mipmapped);

 private:
  std::filesystem::path contentDir;
  GLuint white = 0;
  std::map<std::pair<std::string, bool>, GLuint> loaded;  // by content path and mipmapping; 0 after a failed read
};

}  // namespace qd
