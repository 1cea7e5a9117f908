/*
 * Loads sprite pictures as repeating, mipmapped GL textures, one per content path, and deletes
 * them on destruction. For returns 0 where there is no picture to show, leaving the untextured
 * case to its caller.
 */
#include "platform/render/TileTextures.h"

#include "platform/image/PngFile.h"
#include "platform/log/Debug.h"
#include "platform/widgets/Sprite.h"

namespace qd {

TileTextures::TileTextures(std::filesystem::path dir) : contentDir(std::move(dir)) {}

TileTextures::~TileTextures() {
  for (auto& [path, id] : loaded)
    if (id != 0) glDeleteTextures(1, &id);
}

GLuint TileTextures::For(const Sprite* sprite) {
  if (sprite == nullptr || sprite->solid || sprite->path.empty()) return 0;
  auto it = loaded.find(sprite->path);
  if (it != loaded.end()) return it->second;
  PngFile::Picture picture;
  std::string error;
  GLuint id = 0;
  if (PngFile::Read(contentDir / sprite->path, picture, error)) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With GL_REPEAT a texture coordinate of 2.25 samples the same place as 0.25, which is what
    // tiles the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  } else {
    Debug::LogError(error);
  }
  // Stored even when id is still 0, so a failed file is not read again.
  loaded.emplace(sprite->path, id);
  return id;
}

}  // namespace qd
