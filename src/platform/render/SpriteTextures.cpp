/*
 * Maps sprites to GL textures, loading each picture on first request and keeping it until
 * destruction. For answers from a map when it can; on a miss it reads the PNG, uploads it and
 * records the resulting name. Uploads start in the constructor, so a GL context must already be
 * current there and still be current in the destructor.
 */
#include "platform/render/SpriteTextures.h"

#include "platform/image/PngFile.h"
#include "platform/log/Debug.h"
#include "platform/widgets/Sprite.h"

namespace qd {

namespace {

GLuint Upload(int width, int height, const void* rgba, bool mipmapped) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // World pictures are mostly drawn smaller than their files: mipmaps keep them smooth
  // instead of sparkling.
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  // GL's default minifying filter expects mipmaps, so a texture without them would be incomplete
  // and not sample properly unless this is set to plain GL_LINEAR.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

SpriteTextures::SpriteTextures(std::filesystem::path dir) : contentDir(std::move(dir)) {
  const unsigned char pixel[4] = {255, 255, 255, 255};
  white = Upload(1, 1, pixel, false);
}

SpriteTextures::~SpriteTextures() {
  for (auto& [path, id] : loaded)
    if (id != 0) glDeleteTextures(1, &id);
  glDeleteTextures(1, &white);
}

GLuint SpriteTextures::For(const Sprite* sprite, bool mipmapped) {
  if (sprite == nullptr || sprite->solid || sprite->path.empty()) return white;
  const auto key = std::make_pair(sprite->path, mipmapped);
  auto it = loaded.find(key);
  if (it == loaded.end()) {
    PngFile::Picture picture;
    std::string error;
    GLuint id = 0;
    if (PngFile::Read(contentDir / sprite->path, picture, error))
      id = Upload(picture.width, picture.height, picture.rgba.data(), mipmapped);
    else
      Debug::LogError(error);
    // A failed read is recorded as 0, so later calls find the entry and neither read nor log
    // again.
    it = loaded.emplace(key, id).first;
  }
  return it->second != 0 ? it->second : white;
}

}  // namespace qd
