/*
 * Checks the data behind an image widget: its private material copy, its fill amount and the
 * sprite files it can show. The first two work on Image components in the fixture's world, while
 * the sprite test needs no world and writes its own small files to a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WidgetFixture.h"
#include "platform/widgets/Image.h"

namespace qd::test {
namespace {

class ImageTest : public WidgetFixture {};

TEST_F(ImageTest, MaterialInstanceIsAPrivateCopyOfTheSharedMaterial) {
  Material shared;
  shared.SetFloat("_Size", 2);
  shared.SetColor("_Color", Color::White());
  auto* first = CanvasObject().AddComponent<Image>();
  auto* second = world.CreateObject("Other")->AddComponent<Image>();
  first->material = &shared;
  second->material = &shared;

  // The copy is made on the first call and takes over the values set so far; later calls return
  // the same object, so changes to it last.
  Material& own = first->GetMaterialInstance();
  EXPECT_EQ(&own, &first->GetMaterialInstance());  // made once
  EXPECT_FLOAT_EQ(own.GetFloat("_Size"), 2);
  own.SetFloat("_Size", 5);
  own.SetColor("_Color", Color::Red());
  EXPECT_FLOAT_EQ(shared.GetFloat("_Size"), 2);
  EXPECT_EQ(shared.GetColor("_Color"), Color::White());
  EXPECT_EQ(first->GetMaterialForRendering(), &own);
  // No instance was asked for on this image, so it still draws with the shared material.
  EXPECT_EQ(second->GetMaterialForRendering(), &shared);

  EXPECT_TRUE(own.HasProperty("_Color"));
  EXPECT_FALSE(own.HasProperty("_Missing"));
  // Reading a property the material lacks gives 0 and does not throw.
  EXPECT_FLOAT_EQ(own.GetFloat("_Missing"), 0);
}

TEST_F(ImageTest, FillAmountIsClamped) {
  auto* image = CanvasObject().AddComponent<Image>();
  // NaN is a case of its own because its comparisons are false, so a clamp built on them alone
  // could let it through.
  for (auto [set, expected] : std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {-1, 0}, {7, 1}, {std::nanf(""), 0}}) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), expected) << set;
  }
}

TEST(SpriteTest, SizeComesFromThePngHeaderAndBadFilesAreNamed) {
  // The process id keeps test runs that overlap in time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("qd-sprite-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The file ends after these 24 bytes and has no pixel data, so loading it has to work from the
  // header alone.
  const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    1,    44,   0, 0, 0, 64};
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(dir / "ok.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  std::ofstream(dir / "bad.png", std::ios::binary) << "GIF89a, not a png at all";
  auto sprite = Sprite::Load(dir / "ok.png");
  EXPECT_EQ(sprite->pixelSize, (Vector2{300, 64}));
  try {
    Sprite::Load(dir / "bad.png");
    // A failure that is not fatal, so the folder is still removed below.
    ADD_FAILURE() << "a bad file loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.png: not a PNG"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qd::test
