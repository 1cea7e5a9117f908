// The border sidecar next to a picture: read when present, and a broken one is one line naming
// the sidecar and the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/widgets/Sprite.h"

namespace qd::test {
namespace {

// Each test gets its own folder with a picture and no sidecar; a test writes the sidecar it needs.
class SlicedSpriteTest : public ::testing::Test {
 protected:
  // A PNG header saying 100x50: all Sprite::Load reads of the picture.
  SlicedSpriteTest() {
    // Unsigned because 0x89 does not fit a signed char in a braced list.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    100,  0, 0, 0, 50};
    // Binary mode keeps the line-end bytes as they are on Windows. The temporary stream closes at
    // the end of the statement, so the file is complete before a test loads it.
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
  void WriteSidecar(const std::string& text) { std::ofstream(folder.path / "panel.png.json") << text; }

  // Declared before `picture`, whose initializer uses it.
  TempFolder folder;
  std::filesystem::path picture = folder.path / "panel.png";
};

TEST_F(SlicedSpriteTest, ReadsTheBorderWhenThereIsASidecar) {
  // The same picture is loaded again after the sidecar is written, so Load has to look for the
  // sidecar anew instead of returning an earlier result.
  EXPECT_TRUE(Sprite::Load(picture)->border.IsZero());
  WriteSidecar(R"({"border": [10, 5, 30, 20.5]})");
  const auto sprite = Sprite::Load(picture);
  // The order is left, bottom, right, top, as in the file.
  EXPECT_EQ(sprite->border, (Sprite::Border{10, 5, 30, 20.5f}));
  EXPECT_EQ(sprite->pixelSize, (Vector2{100, 50}));
}

TEST_F(SlicedSpriteTest, ABrokenSidecarIsOneLineNamingItAndThePlace) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The last two cases go just past the limit: 60 + 41 = 101 of 100 pixels and 25 + 26 = 51 of 50.
  // The first is cut-off JSON, where only the file and line are checked and not the parser's
  // wording.
  const std::vector<Case> cases{
      {R"({"border": [1, 2, 3)", "panel.png.json:1:"},
      {R"([1, 2, 3, 4])", "top level: expected an object"},
      {R"({})", "top level: missing \"border\""},
      {R"({"border": [1, 2, 3, 4], "borders": 1})", "borders: unknown key"},
      {R"({"border": [1, 2, 3]})", "border: expected [left, bottom, right, top]"},
      {R"({"border": [1, "2", 3, 4]})", "border[1]: expected a number"},
      {R"({"border": [1, 2, 3, -4]})", "border[3]: must not be negative"},
      {R"({"border": [60, 0, 41, 0]})", "border: left + right is wider than the picture (100 pixels)"},
      {R"({"border": [0, 25, 0, 26]})", "border: bottom + top is taller than the picture (50 pixels)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Opening the file for writing empties it, so nothing of the previous case remains.
    WriteSidecar(c.text);
    try {
      Sprite::Load(picture);
      // Reached only when Load did not throw.
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find((folder.path / "panel.png.json").string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace qd::test
