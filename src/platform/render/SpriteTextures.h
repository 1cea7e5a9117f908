#pragma once
#include <filesystem>
#include <map>
#include <string>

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
  // The texture to draw `sprite` with (White() for none).
  GLuint For(const Sprite* sprite);

 private:
  std::filesystem::path contentDir;
  GLuint white = 0;
  std::map<std::string, GLuint> loaded;  // by content path; 0 after a failed read
};

}  // namespace qd
