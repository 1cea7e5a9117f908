/*
 * Checks how a world loads and unloads scenes. Requests are queued and carried out during the
 * frame step, loads at its start and unloads at its end, so tests ask, step and then look for the
 * scene's root object. A builder set by the fixture stands in for scene files, and its counter
 * tells a rebuilt scene from an earlier copy.
 */
#include <gtest/gtest.h>

#include "common/Recorder.h"

namespace qd::test {
namespace {

// Scenes built in code: each holds one object named "<scene>Root" with a recorder; "Broken" fails.
struct SceneFixture : ::testing::Test {
  World world;
  CallLog log;
  int builds = 0;
  void SetUp() override {
    world.SetSceneBuilder([this](World& w, Scene& scene, const std::string& name, std::string& error) {
      if (name == "Broken") {
        error = "Broken.scene.json:3:7: unexpected end";
        return false;
      }
      // Counts successful builds across all scene names. The number goes into the recorder's
      // label, so loading Level twice gives Level1 and then Level2.
      builds++;
      w.BeginBuild();
      Object* root = w.CreateObject(name + "Root", &scene);
      AddRecorder(root, log, name + std::to_string(builds));
      w.FinishBuild({root});
      return true;
    });
  }
};

TEST_F(SceneFixture, AdditiveLoadHappensAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(world.LoadSceneAdditive("Main"));
  EXPECT_EQ(world.FindObject("MainRoot"), nullptr);
  Step(world);
  ASSERT_NE(world.FindObject("MainRoot"), nullptr);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Main");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Main1.Awake", "Main1.OnEnable", "Main1.Start", "Main1.Update",
                                                 "Main1.LateUpdate"}));
}

TEST_F(SceneFixture, UnloadDestroysTheScenesObjectsAtTheEndOfTheFrame) {
  world.LoadSceneAdditive("Main");
  world.LoadSceneAdditive("Level");
  Step(world);
  world.UnloadScene("Level");
  // Still present right after the request; the object goes when the frame ends.
  EXPECT_NE(world.FindObject("LevelRoot"), nullptr);
  Step(world);
  EXPECT_EQ(world.FindObject("LevelRoot"), nullptr);
  EXPECT_NE(world.FindObject("MainRoot"), nullptr);
  EXPECT_EQ(world.FindScene("Level"), nullptr);
}

TEST_F(SceneFixture, UnloadAndLoadOfOneNameInOneFrameGiveAFreshCopy) {
  world.LoadSceneAdditive("Level");
  Step(world);
  // A reference and not a plain pointer, since it has to be tested after its object is destroyed.
  Ref<Object> old(world.FindObject("LevelRoot"));
  world.UnloadScene("Level");
  world.LoadSceneAdditive("Level");
  Step(world);
  EXPECT_FALSE(old);
  Step(world);
  Object* fresh = world.FindObject("LevelRoot");
  ASSERT_NE(fresh, nullptr);
  // Label 2 proves that the builder ran again and the old root was not kept.
  EXPECT_EQ(fresh->GetComponent<RecordingComponent>()->label, "Level2");
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST_F(SceneFixture, SingleLoadKeepsOnlySurvivors) {
  world.LoadSceneAdditive("Main");
  world.LoadSceneAdditive("Level");
  Step(world);
  Object* keeper = world.CreateObject("Keeper");
  // Keeper would otherwise go with the scenes that the single load replaces. Main is among them
  // too and is loaded afresh. The count of 1 below shows that the survivor does not add a loaded
  // scene.
  world.DontDestroyOnLoad(keeper);
  world.LoadSceneSingle("Main");
  Step(world);
  EXPECT_NE(world.FindObject("Keeper"), nullptr);
  EXPECT_EQ(world.FindObject("LevelRoot"), nullptr);
  EXPECT_EQ(world.LoadedScenes().size(), 1u);
  EXPECT_EQ(world.GetActiveScene()->Name(), "Main");
}

TEST_F(SceneFixture, BadNamesAndFailedBuildsAreRefusedWithAnError) {
  LogCapture capture;
  // These names are refused by the call itself, with one error each. "Broken" is a valid name and
  // fails later, when the step runs the builder; its error text must reach the log and no scene
  // may remain.
  for (const char* bad : {"", "../etc", "a b", "level/1", "x.json"}) EXPECT_FALSE(world.LoadSceneAdditive(bad)) << bad;
  EXPECT_EQ(capture.Count(LogType::Error), 5u);
  world.LoadSceneAdditive("Broken");
  Step(world);
  EXPECT_TRUE(world.LoadedScenes().empty());
  EXPECT_TRUE(capture.Contains("Broken.scene.json:3:7"));
}

TEST_F(SceneFixture, RuntimeObjectsJoinTheActiveSceneOrTheirParentsScene) {
  world.LoadSceneAdditive("Main");
  world.LoadSceneAdditive("Level");
  Step(world);
  Object* loose = world.CreateObject("Loose");
  EXPECT_EQ(loose->GetScene().Name(), "Main");
  // No scene is given, so the parent decides: the object belongs to Level although Main is active,
  // and it is destroyed when Level is unloaded.
  Object* drop = world.CreateObject("Drop", nullptr, &world.FindObject("LevelRoot")->GetTransform());
  EXPECT_EQ(drop->GetScene().Name(), "Level");
  Ref<Object> dropRef(drop);
  world.UnloadScene("Level");
  Step(world);
  EXPECT_FALSE(dropRef);
}

}  // namespace
}  // namespace qd::test
