/*
 * Converts between PNG files and RGBA pixels in memory, with stb doing the decoding and encoding.
 * stb is built without its stdio functions, so both directions go through a memory buffer and
 * standard streams do the disk access. Failure is a false return plus an error that starts with
 * the file's path; a failed Read leaves the caller's picture untouched.
 */
#include "platform/image/PngFile.h"

#include <fstream>
#include <iterator>
#include <limits>

// stb's decoder and encoder on every target, so the desktop's tests read pictures the way the
// browser build does. Only PNG: any other format is refused, as it would be in the content.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace qd {

bool PngFile::Read(const std::filesystem::path& file, Picture& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": not a readable PNG (cannot open the file)";
    return false;
  }
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // stb takes the length as an int, so a larger size could not survive the cast below.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = file.string() + ": not a readable PNG (too large)";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  // STBI_rgb_alpha makes stb deliver four bytes per pixel whatever the file stores, which the copy
  // below counts on.
  stbi_uc* pixels =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, STBI_rgb_alpha);
  if (pixels == nullptr) {
    error = file.string() + ": not a readable PNG (" + stbi_failure_reason() + ")";
    return false;
  }
  out.width = width;
  out.height = height;
  // Widened before multiplying, since 30000 x 20000 x 4 already exceeds an int. The pixels are
  // copied because stb's buffer has to be released with stbi_image_free.
  out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return true;
}

bool PngFile::Write(const std::filesystem::path& file, const Picture& picture, std::string& error) {
  const size_t size = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  std::string encoded;
  const auto append = [](void* context, void* data, int length) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(length));
  };
  // The dimension and size tests must come first, as stb reads width * height * 4 bytes without
  // knowing the vector's length. Encoding finishes before the file is opened, so a refused picture
  // does not truncate an existing file.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != size ||
      stbi_write_png_to_func(append, &encoded, picture.width, picture.height, 4, picture.rgba.data(),
                             picture.width * 4) == 0) {
    error = file.string() + ": cannot write the PNG (no picture to write)";
    return false;
  }
  std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
  outFile.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
  // Closing flushes the buffered bytes, so a late disk error is visible to the test below; a
  // failed open ends up there too.
  outFile.close();
  if (!outFile) {
    error = file.string() + ": cannot write the PNG";
    return false;
  }
  return true;
}

}  // namespace qd
