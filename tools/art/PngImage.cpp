/*
 * Moves 8-bit RGBA pixels between memory and PNG files through libpng's simplified API, which
 * wants a zeroed png_image with its version set before the first call.
 */
#include "tools/art/PngImage.h"

#include <png.h>

namespace qd::tools {

bool PngImage::Write(const std::filesystem::path& file, std::string& error) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // libpng gets only a pointer and trusts the dimensions, so a short buffer would be read past its
  // end. This runs before the file is touched.
  if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = file.string() + ": picture data does not match " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // The simplified writer adds no time stamp, so the same pixels give the same bytes.
  if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) == 0) {
    error = file.string() + ": cannot write the PNG (" + image.message + ")";
    return false;
  }
  return true;
}

bool PngImage::Read(const std::filesystem::path& file, PngImage& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    error = file.string() + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  // Set after the header is read and before the size is computed: it asks libpng to convert
  // whatever the file holds to RGBA, and PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  // On failure `out` already has the new size and may hold partial pixels; a failure at the header
  // leaves it as it was.
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    error = file.string() + ": broken PNG data (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace qd::tools
