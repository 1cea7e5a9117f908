/*
 * Tests for copying templates into a running world and for loading their files. Faults show at two
 * moments: text that is not JSON, or not an object entry, makes Load return null, while a wrong
 * field or a template that places itself passes Load and is reported by Instantiate. Successful
 * copies must be awake, in the right scene and wired to their own parts when the call returns;
 * failed ones must leave no trace.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateLibrary.h"

namespace qd::test {
namespace {

const std::filesystem::path fixtureContent = std::filesystem::path(QD_TEST_FIXTURES) / "data" / "content";

// Scenes "Tiny" (without its asset: the loader is not needed here, so "icon" is left out by a
// scene of our own) and "Holder" loaded; the maker lives in "Main".
struct TemplateFixture : ::testing::Test {
  CallLog log;
  SceneLoader loader{fixtureContent};
  World world;
  DTProbe* maker = nullptr;
  // Not owned by the fixture; the library hands out the same pointer each time this name is
  // loaded.
  Template* coin = nullptr;
  void SetUp() override {
    RegisterDataTestTypes();
    DTProbe::log = &log;
    world.SetSceneBuilder(loader.Builder());
    world.LoadSceneAdditive("Holder");
    world.ProcessSceneLoads();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use maker and coin
    // without checking them.
    ASSERT_NE(world.FindScene("Holder"), nullptr);
    maker = world.CreateObject("Maker")->AddComponent<DTProbe>();
    std::string error;
    coin = loader.Templates().Load("Coin", error);
    ASSERT_NE(coin, nullptr) << error;
    // Drops whatever the set-up logged, so that the tests see only lines caused by their own
    // copies.
    log.Clear();
  }
  void TearDown() override { DTProbe::log = nullptr; }
};

TEST_F(TemplateFixture, CopyBelongsToTheMakersSceneAndWakesInsideTheCall) {
  Scene* makerScene = &maker->GetObject().GetScene();
  Object* copy = Instantiate(*coin, *maker, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  ASSERT_NE(copy, nullptr);
  // Checked without stepping the world, which proves that Awake ran inside Instantiate, with the
  // target reference already live.
  EXPECT_EQ(log.lines, std::vector<std::string>{"Coin.Awake+target"});
  EXPECT_EQ(&copy->GetScene(), makerScene);
  EXPECT_EQ(&copy->FindChild("Sparkle")->GetScene(), makerScene);
  EXPECT_EQ(copy->GetTransform().GetPosition().z, 3);
  EXPECT_LT(Quaternion::Angle(copy->GetTransform().GetRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_TRUE(copy->IsActiveInHierarchy());
  // References count from the copy's own root, not from the first copy or the scene.
  Object* second = Instantiate(*coin, *maker, {}, Quaternion::Identity());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<DTProbe>()->target.Get(), second);
  EXPECT_EQ(second->GetComponent<DTProbe>()->gate.Get(), second->FindChild("Sparkle")->GetComponent<DTGate>());
}

TEST_F(TemplateFixture, CopyUnderAParentBelongsToTheParentsSceneAndGoesWithIt) {
  Object* holder = world.FindObject("Holder");
  ASSERT_NE(holder, nullptr);
  // Held as a Ref because the object is destroyed below: a Ref then turns empty, where a raw
  // pointer would dangle.
  Ref<Object> copy = Instantiate(*coin, *maker, {11, 0, 0}, Quaternion::Identity(), &holder->GetTransform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(&copy->GetScene(), world.FindScene("Holder"));
  EXPECT_EQ(copy->GetTransform().GetParent(), &holder->GetTransform());
  // The position passed in is in world space, so world x 11 becomes local x 1 under the holder.
  EXPECT_FLOAT_EQ(copy->GetTransform().localPosition.x, 1);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Coin.Awake+target"});
  world.UnloadScene("Holder");
  // The copy was made by an object in Main, but it lives in Holder and so must go when that scene
  // is unloaded.
  Step(world);
  EXPECT_FALSE(copy);
}

TEST_F(TemplateFixture, BrokenTemplateLogsOneErrorAndMakesNothing) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Broken",
       "Template 'Broken' cannot be copied: templates/Broken.json: object 'Broken/Bits': DTProbe.count: expected an "
       "integer, got \"many\""},
      {"Loop",
       "Template 'Loop' cannot be copied: templates/Loop.json: object 'Loop/Loop': template 'Loop' places itself"},
  };
  for (const auto& [name, expected] : cases) {
    std::string error;
    Template* original = loader.Templates().Load(name, error);
    // Loading succeeds even for these templates; their faults come out only when a copy is built.
    ASSERT_NE(original, nullptr) << error;
    const size_t before = world.ObjectCount();
    // Made anew for each case, so the count of one covers this copy alone.
    LogCapture capture;
    EXPECT_EQ(Instantiate(*original, *maker, {}, Quaternion::Identity()), nullptr);
    ASSERT_EQ(capture.entries.size(), 1u);
    EXPECT_EQ(capture.entries[0].type, LogType::Error);
    EXPECT_EQ(capture.entries[0].message, expected);
    // Objects made before the fault was reached must have been removed again.
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(TemplateLibraryTest, LoadsEachTemplateOnceAndNamesTheFileOfABadOne) {
  ScratchContent content;
  // On the second line the stray comma is the 15th character, hence 2:15 in the expected text.
  content.Write("templates/Bad.json", "{\"name\": \"Bad\",\n \"children\": [,]}");
  content.Write("templates/List.json", "[1, 2]");
  TemplateLibrary library(content.Dir());
  std::string error;
  Template* coin = library.Load("Coin", error);
  ASSERT_NE(coin, nullptr) << error;
  // The same pointer shows that the second call did not make a new template.
  EXPECT_EQ(library.Load("Coin", error), coin);
  EXPECT_EQ(coin->path, "templates/Coin.json");

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Bad", "templates/Bad.json:2:15: "},
      {"List", "templates/List.json: expected an object entry, got a list"},
      {"Nope", "missing template 'Nope' (no templates/Nope.json)"},
      {"../Coin", "template '../Coin' is outside the content folder"},
      {"/tmp/Coin", "template '/tmp/Coin' is outside the content folder"},
  };
  for (const auto& [name, expected] : cases) {
    // Clears the previous case's text, so a call that sets no error cannot pass on an old one.
    error.clear();
    EXPECT_EQ(library.Load(name, error), nullptr) << name;
    EXPECT_TRUE(error.starts_with(expected)) << error;
  }
}

}  // namespace
}  // namespace qd::test
