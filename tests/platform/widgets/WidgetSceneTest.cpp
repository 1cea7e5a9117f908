/*
 * Writes a scene and an animator controller into a temporary folder, loads them through the scene
 * loader, and checks the widgets that come out. The fixture puts both files on disk before the
 * world asks for the scene by name. After one step the test reads back the clamped and scaled
 * values. It then queues a pointer press and release, which must pass through the button's onClick
 * entry and change the animator's state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/Recorder.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Slider.h"

namespace qd::test {
namespace {

// A screen canvas with a button whose click sets an animator trigger, and a slider whose
// scene value lies out of its range: the widgets as scene files give them.
constexpr const char* hudScene = R"({"format": 1, "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Hud", "components": [{"type": "Animator", "fields": {"controller": {"asset": "animators/Hud.json"}}}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"scaleFactor": 2}}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [10, 10], "sizeDelta": [50, 20]}},
      {"type": "Image", "fields": {"color": [1, 0, 0, 1], "fillAmount": 3}},
      {"type": "Button", "fields": {
        "colors": {"normalColor": [0, 1, 0, 1], "fadeDuration": 0},
        "targetGraphic": {"ref": "Canvas/Play"},
        "onClick": [{"target": {"ref": "Hud"}, "component": "Animator", "operation": "SetTrigger", "arg": "Open"}]}}]},
    {"name": "Volume", "components": [
      {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12.5}}]}
  ]}
]})";

// Only the Open trigger leads out of Closed, so reaching Opened shows that the click's SetTrigger
// arrived.
constexpr const char* hudController = R"({"defaultState": "Closed",
  "parameters": [{"name": "Open", "type": "trigger"}],
  "states": [{"name": "Closed"}, {"name": "Opened"}],
  "transitions": [{"from": "Closed", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "trigger"}]}]})";

class WidgetSceneTest : public ::testing::Test {
 protected:
  WidgetSceneTest() {
    RegisterEngineTypes();
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "animators");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens it.
    std::ofstream(content / "scenes" / "Hud.scene.json") << hudScene;
    std::ofstream(content / "animators" / "Hud.json") << hudController;
  }
  ~WidgetSceneTest() override { std::filesystem::remove_all(content); }

  // Initialised before the constructor body uses it; the process id keeps test processes running
  // side by side out of each other's folders.
  const std::filesystem::path content =
      std::filesystem::temp_directory_path() / ("qd-widget-scene-" + std::to_string(::getpid()));
};

TEST_F(WidgetSceneTest, ASceneBuildsWidgetsThatClickThroughToAnAnimator) {
  // Declared before the world, so it outlives the world that is given its builder.
  SceneLoader loader(content);
  RegisterEngineAssetLoaders(loader.Assets());
  World world;
  world.SetSceneBuilder(loader.Builder());
  LogCapture log;
  ASSERT_TRUE(world.LoadSceneAdditive("Hud"));
  Step(world);
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_EQ(log.entries.size(), 0u) << log.entries.front().message;

  Object* play = world.FindObject("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->GetComponent<Image>()->GetFillAmount(), 1);
  // The button's normalColor replaces the image's own red; a fadeDuration of 0 lets it show after
  // a single step.
  EXPECT_EQ(play->GetComponent<Image>()->GetTint(), Color::Green());
  // Scale factor 2 doubles position and size: (10, 10) and 50 by 20 become (20, 20) and 100 by 40,
  // so the click at (30, 30) lands inside.
  EXPECT_EQ(play->GetComponent<RectTransform>()->GetWorldRect(), (Rect{20, 20, 100, 40}));
  EXPECT_FLOAT_EQ(world.FindObject("Volume")->GetComponent<Slider>()->GetValue(), 10);

  auto* animator = world.FindObject("Hud")->GetComponent<Animator>();
  EXPECT_TRUE(animator->IsInState("Closed"));
  world.input.QueuePointer(PointerAction::Down, {30, 30});
  world.input.QueuePointer(PointerAction::Up, {30, 30});
  Step(world, 2);
  EXPECT_TRUE(animator->IsInState("Opened"));
}

}  // namespace
}  // namespace qd::test
