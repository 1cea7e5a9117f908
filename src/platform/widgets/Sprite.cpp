#include "platform/widgets/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace qd {

namespace {

uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

std::unique_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
  // Signature (8), IHDR length and tag (8), width (4), height (4).
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(signature, signature + 8, head.begin()) ||
      !std::equal(head.begin() + 12, head.begin() + 16, "IHDR"))
    throw std::runtime_error(file.string() + ": not a PNG picture");
  const uint32_t width = BigEndian32(&head[16]);
  const uint32_t height = BigEndian32(&head[20]);
  if (width == 0 || height == 0 || width > (1u << 16) || height > (1u << 16))
    throw std::runtime_error(file.string() + ": PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is out of range");
  auto sprite = std::make_unique<Sprite>();
  sprite->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  return sprite;
}

std::unique_ptr<Sprite> Sprite::Solid(std::string name, const Color& color, Vector2 pixelSize) {
  auto sprite = std::make_unique<Sprite>();
  sprite->path = std::move(name);
  sprite->pixelSize = pixelSize;
  sprite->solid = true;
  sprite->solidColor = color;
  return sprite;
}

}  // namespace qd
