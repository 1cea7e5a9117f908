#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/EngineTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/WidgetDrawList.h"
#include "platform/widgets/RectMask2D.h"

namespace qd::test {
namespace {

// A list row half scrolled out of its masked viewport, over a button behind the whole list.
class RectMask2DTest : public WidgetFixture {
 protected:
  RectMask2DTest() {
    MakeButton(CanvasObject(), "Behind", {0, 0}, {300, 300}, &behindClicks);
    Object& viewport = MakeRect(CanvasObject(), "Viewport", {0, 0}, {200, 100})->GetObject();
    viewport.AddComponent<RectMask2D>();
    MakeButton(viewport, "Row", {0, 80}, {200, 40}, &rowClicks);  // 80..120: the top 20 are cut
  }

  int behindClicks = 0;
  int rowClicks = 0;
};

TEST_F(RectMask2DTest, APointOutsideTheMaskMissesTheRowAndReachesWhatIsBehind) {
  struct Case {
    Vector2 at;
    int rowClicks;
    int behindClicks;
  };
  const std::vector<Case> cases{
      {{50, 90}, 1, 0},     // the row's shown part
      {{50, 110}, 0, 1},    // the row's cut part: through to the button behind
      {{250, 50}, 0, 1},    // beside the list
      {{50, 99.5f}, 1, 0},  // just inside the mask's top edge
      {{50, 100}, 0, 1},    // on it: the upper edge is outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    rowClicks = behindClicks = 0;
    events->ClickAt(c.at);
    EXPECT_EQ(rowClicks, c.rowClicks);
    EXPECT_EQ(behindClicks, c.behindClicks);
  }
  // A disabled mask cuts nothing.
  world.FindObject("Viewport")->GetComponent<RectMask2D>()->SetEnabled(false);
  rowClicks = 0;
  events->ClickAt({50, 110});
  EXPECT_EQ(rowClicks, 1);
}

// A mask from a scene file clips the rows under it, in pixels of the scaled canvas.
TEST(RectMask2DSceneTest, ASceneFileMaskClipsItsRows) {
  RegisterEngineTypes();
  const TempFolder folder;
  const std::filesystem::path& content = folder.path;
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "scenes" / "List.scene.json") << R"({"format": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"scaleFactor": 2}}], "children": [
      {"name": "Viewport", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [10, 10], "sizeDelta": [100, 50]}},
        {"type": "RectMask2D"}], "children": [
        {"name": "Row", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                               "anchoredPosition": [0, 10], "sizeDelta": [0, 20]}},
          {"type": "Image"}]}]}]}]})";
  {
    SceneLoader loader(content);
    RegisterEngineAssetLoaders(loader.Assets());
    World world;
    world.SetSceneBuilder(loader.Builder());
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneAdditive("List"));
    Step(world);
    ASSERT_EQ(log.entries.size(), 0u) << log.entries.front().message;
    WidgetDrawList list;
    list.Build(world);
    ASSERT_EQ(list.Items().size(), 1u);
    ASSERT_TRUE(list.Items()[0].clip.has_value());
    ExpectRect(*list.Items()[0].clip, {20, 20, 200, 100}, "clip");
    ExpectRect(list.Items()[0].rect, {20, 100, 200, 40}, "row");  // 20 pixels above the mask
  }
}

}  // namespace
}  // namespace qd::test
