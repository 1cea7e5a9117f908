/*
 * Checks PngFile by writing pictures and reading them back, and by reading files put together byte
 * by byte. Pictures are held as RGBA, four bytes per pixel with the top row first, whatever kind
 * of PNG they came from. Failures are reported through a false result and an error text that names
 * the file, so the tests look for the path in that text. Each test works in its own temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/image/PngFile.h"

namespace qd::test {
namespace {

// Binary mode keeps the platform from translating newline bytes. The stream is a temporary, so the
// file is flushed and closed when the statement ends and can be read straight away.
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
  TempFolder dir;
  PngFile::Picture picture;
  picture.width = 3;
  picture.height = 2;
  // 3 * 2 pixels * 4 channels = 24 bytes. The third pixel is blue with alpha 0, so colour under
  // full transparency must survive the round trip too.
  picture.rgba = {255, 0, 0, 255, 0,   255, 0,   128, 0, 0, 255, 0,  // top row first
                  1,   2, 3, 4,   250, 251, 252, 253, 0, 0, 0,   255};
  std::string error;
  ASSERT_TRUE(PngFile::Write(dir.path / "p.png", picture, error)) << error;
  PngFile::Picture back;
  ASSERT_TRUE(PngFile::Read(dir.path / "p.png", back, error)) << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, picture.rgba);

  // Leaves 23 bytes where width and height call for 24, which Write must refuse.
  picture.rgba.pop_back();  // one byte short of the size it claims
  EXPECT_FALSE(PngFile::Write(dir.path / "short.png", picture, error));
  EXPECT_NE(error.find("short.png"), std::string::npos) << error;
  // Uses the complete picture read back above, so the missing folder is the one reason left to
  // fail.
  EXPECT_FALSE(PngFile::Write(dir.path / "no folder" / "p.png", back, error));
  EXPECT_NE(error.find("no folder"), std::string::npos) << error;
}

TEST(PngFileTest, OtherPngKindsComeOutAsRgba) {
  // Two pixels through a palette with a transparency chunk: red, then half-clear blue.
  const std::vector<uint8_t> palette = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x03, 0x00, 0x00, 0x00, 0xc3, 0xfc, 0x8f, 0xb8, 0x00,
      0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x6c, 0xa1, 0xfd, 0x8e,
      0x00, 0x00, 0x00, 0x02, 0x74, 0x52, 0x4e, 0x53, 0xff, 0x80, 0x08, 0x0f, 0xb3, 0x6a, 0x00, 0x00, 0x00,
      0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x04, 0x00, 0x00, 0x04, 0x00, 0x02, 0xbf,
      0x7a, 0x3f, 0x4a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  TempFolder dir;
  WriteBytes(dir.path / "palette.png", palette);
  PngFile::Picture picture;
  std::string error;
  ASSERT_TRUE(PngFile::Read(dir.path / "palette.png", picture, error)) << error;
  // Each palette index grows to four bytes, with colour from the palette and alpha from the
  // transparency chunk: two pixels give eight bytes.
  EXPECT_EQ(picture.rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST(PngFileTest, AFileThatIsNoPngIsRefusedByName) {
  TempFolder dir;
  const std::vector<uint8_t> png = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d};
  WriteBytes(dir.path / "cut.png", png);                                          // stops after its signature
  WriteBytes(dir.path / "photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J'});  // a JPEG by another name
  WriteBytes(dir.path / "empty.png", {});
  // The last name is never written: a file that does not exist gets the same kind of message as
  // one with bad content.
  for (const char* name : {"cut.png", "photo.png", "empty.png", "missing.png"}) {
    PngFile::Picture picture;
    // Fresh for each name, so a message left from the case before cannot satisfy the checks.
    std::string error;
    EXPECT_FALSE(PngFile::Read(dir.path / name, picture, error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(error.find("not a readable PNG"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace qd::test
