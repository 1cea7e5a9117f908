#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/render/Gl.h"

namespace qd {

class Sprite;

// GPU textures for pictures repeated over world shapes: wrapping at their edges and
// mipmapped, since a floor runs far into the distance. Separate from the interface's sprite
// textures, which clamp. A picture that cannot be read is reported once and draws untextured.
class TileTextures {
 public:
  explicit TileTextures(std::filesystem::path contentDir);
  ~TileTextures();
  TileTextures(const TileTextures&) = delete;
  TileTextures& operator=(const TileTextures&) = delete;

  // 0 for none, a generated sprite, or an unreadable file.
  GLuint For(const Sprite* sprite);

 private:
  std::filesystem::path contentDir;
  std::map<std::string, GLuint> loaded;  // by content path; 0 after a failed read
};

}  // namespace qd
