#include "platform/image/PngFile.h"

#include <png.h>

namespace qd {

bool PngFile::Read(const std::filesystem::path& file, Picture& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    error = file.string() + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    error = file.string() + ": broken PNG data (" + image.message + ")";
    png_image_free(&image);
    return false;
  }
  return true;
}

bool PngFile::Write(const std::filesystem::path& file, const Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  if (picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4 ||
      png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr) == 0) {
    error = file.string() + ": cannot write the PNG" +
            (image.message[0] != '\0' ? std::string(" (") + image.message + ")" : "");
    return false;
  }
  return true;
}

}  // namespace qd
