/*
 * Loads assets from the fixture folder and checks that a repeated load gives back the same object,
 * and that a failed load gives null and an error line naming the asset. The tests register their
 * own loader lambdas, so they can count loads or make them fail on purpose.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/Json.h"

namespace qd::test {
namespace {

// Has no registered loader, which the last failure case relies on.
class DTOtherAsset : public Asset {};

TEST(AssetLibraryTest, LoadsOncePerKindAndPath) {
  AssetLibrary library(std::filesystem::path(QD_TEST_FIXTURES) / "data" / "content");
  int loads = 0;
  library.RegisterLoader<DTTextAsset>([&](const std::filesystem::path& file) {
    loads++;
    auto asset = std::make_unique<DTTextAsset>();
    asset->text = Json::ReadFile(file);
    return asset;
  });
  std::string error;
  DTTextAsset* first = library.Load<DTTextAsset>("text/hello.txt", error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(library.Load<DTTextAsset>("text/hello.txt", error), first);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(first->text, "hello");
  // The loader does not set the path; the library fills it in with the relative path that was
  // asked for.
  EXPECT_EQ(first->path, "text/hello.txt");
}

TEST(AssetLibraryTest, FailuresNameTheAsset) {
  AssetLibrary library(std::filesystem::path(QD_TEST_FIXTURES) / "data" / "content");
  // Fails in both ways a loader can: the text of an exception is added to the error, while a null
  // result is reported as "cannot be loaded as" the class.
  library.RegisterLoader<DTTextAsset>([](const std::filesystem::path& file) -> std::unique_ptr<DTTextAsset> {
    if (file.filename() == "hello.txt") throw std::runtime_error("not a sprite");
    return nullptr;
  });
  struct Case {
    std::string path;
    std::string error;
    bool other = false;
  };
  // The first three are refused for their path alone. A backslash counts as a separator here, even
  // where the file system treats it as an ordinary character.
  const std::vector<Case> cases = {
      {"/etc/hosts", "asset '/etc/hosts' is outside the content folder (give a relative path without \"..\")"},
      {"text/../../secret",
       "asset 'text/../../secret' is outside the content folder (give a relative path without \"..\")"},
      {"..\\secret", "asset '..\\secret' is outside the content folder (give a relative path without \"..\")"},
      {"text/missing.txt", "asset 'text/missing.txt' not found"},
      {"text/hello.txt", "asset 'text/hello.txt' cannot be loaded: not a sprite"},
      {"scenes/Tiny.scene.json", "asset 'scenes/Tiny.scene.json' cannot be loaded as DTTextAsset"},
      {"text/hello.txt", "asset 'text/hello.txt': no loader for DTOtherAsset assets", true},
  };
  for (const Case& c : cases) {
    std::string error;
    if (c.other)
      EXPECT_EQ(library.Load<DTOtherAsset>(c.path, error), nullptr);
    else
      EXPECT_EQ(library.Load<DTTextAsset>(c.path, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace qd::test
