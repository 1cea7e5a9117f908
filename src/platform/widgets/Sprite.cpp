/*
 * Makes sprites that know their pixel size and border without decoding any pixels. Load reads the
 * first 24 bytes of a PNG, checks them and takes the size from them, then looks for a JSON file
 * beside the picture that gives the border. LoadBorder checks the margins against the picture, so
 * the size has to be known before it runs. The checks here throw a runtime_error that starts with
 * the file's path, while Solid makes a sprite from a colour and touches no file.
 */
#include "platform/widgets/Sprite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/data/Json.h"
#include "platform/data/RegularFile.h"

namespace qd {

namespace {

// Built by shifts, so the host's byte order does not matter: 0, 0, 1, 0 gives 256. Widening to
// uint32_t first keeps a high top byte from overflowing a signed int.
uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

std::unique_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
  // Signature (8), IHDR length and tag (8), width (4), height (4).
  std::array<unsigned char, 24> head{};
  // A FIFO or device here would block the open below forever.
  if (RegularFile::Check(file) == RegularFile::notRegular)
    throw std::runtime_error(file.string() + ": " + RegularFile::notRegular);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot read");
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A short file leaves the rest of head at zero, so the byte count is checked before the
  // contents.
  if (in.gcount() != static_cast<std::streamsize>(head.size()) || !std::equal(signature, signature + 8, head.begin()) ||
      !std::equal(head.begin() + 12, head.begin() + 16, "IHDR"))
    throw std::runtime_error(file.string() + ": not a PNG picture");
  const uint32_t width = BigEndian32(&head[16]);
  const uint32_t height = BigEndian32(&head[20]);
  // 65536 itself still passes, and a float holds every size up to there exactly.
  if (width == 0 || height == 0 || width > (1u << 16) || height > (1u << 16))
    throw std::runtime_error(file.string() + ": PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is out of range");
  auto sprite = std::make_unique<Sprite>();
  sprite->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  std::filesystem::path sidecar = file;
  // Appends to the whole name instead of replacing the extension: hero.png looks for
  // hero.png.json.
  sidecar += ".json";
  std::error_code ec;
  // With the error code passed in, a failed lookup returns false instead of throwing, and the
  // sprite then loads without a border.
  if (std::filesystem::exists(sidecar, ec)) sprite->border = LoadBorder(sidecar, sprite->pixelSize);
  return sprite;
}

Sprite::Border Sprite::LoadBorder(const std::filesystem::path& sidecar, Vector2 pixelSize) {
  const nlohmann::json doc = Json::ParseFile(sidecar);
  // Always throws, and the code below relies on that: found is dereferenced right after the check
  // for a missing key.
  const auto fail = [&](const std::string& where, const std::string& reason) {
    throw std::runtime_error(sidecar.string() + ": " + where + ": " + reason);
  };
  if (!doc.is_object()) fail("top level", "expected an object like {\"border\": [left, bottom, right, top]}");
  // Runs before the search for the key, so a misspelt name is reported as itself and not as a
  // missing border.
  for (const auto& [key, value] : doc.items())
    if (key != "border") fail(key, "unknown key (expected \"border\")");
  const auto found = doc.find("border");
  if (found == doc.end()) fail("top level", "missing \"border\"");
  if (!found->is_array() || found->size() != 4) fail("border", "expected [left, bottom, right, top] in pixels");
  float sides[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    const nlohmann::json& side = (*found)[i];
    if (!side.is_number()) fail("border[" + std::to_string(i) + "]", "expected a number of pixels");
    sides[i] = side.get<float>();
    if (!(sides[i] >= 0)) fail("border[" + std::to_string(i) + "]", "must not be negative");
  }
  const Border border{sides[0], sides[1], sides[2], sides[3]};
  // Margins that meet exactly are allowed: 32 + 32 on a picture 64 wide passes.
  if (border.left + border.right > pixelSize.x)
    fail("border",
         "left + right is wider than the picture (" + std::to_string(static_cast<int>(pixelSize.x)) + " pixels)");
  if (border.bottom + border.top > pixelSize.y)
    fail("border",
         "bottom + top is taller than the picture (" + std::to_string(static_cast<int>(pixelSize.y)) + " pixels)");
  return border;
}

std::unique_ptr<Sprite> Sprite::Solid(std::string name, const Color& color, Vector2 pixelSize) {
  auto sprite = std::make_unique<Sprite>();
  // The given name takes the place of a file path here.
  sprite->path = std::move(name);
  sprite->pixelSize = pixelSize;
  sprite->solid = true;
  sprite->solidColor = color;
  return sprite;
}

}  // namespace qd
