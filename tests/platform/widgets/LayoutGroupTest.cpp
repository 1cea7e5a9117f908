/*
 * Checks where the vertical, horizontal and grid layout groups put their children, and what makes
 * them lay out again. A test builds a group over some child rects, sets its fields, runs Step so
 * that the layout happens, and compares the children's canvas rects with rects worked out by hand.
 * Rects have their origin at the lower left while columns and grid rows run from the top down, so
 * a first row has the highest y. The last test comes by another path: it loads the groups from a
 * scene file into a World of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "common/Recorder.h"
#include "common/TempFolder.h"
#include "platform/EngineTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/widgets/GridLayoutGroup.h"
#include "platform/widgets/HorizontalLayoutGroup.h"
#include "platform/widgets/VerticalLayoutGroup.h"

namespace qd::test {
namespace {

// A 200x100 group at the canvas' lower left corner; canvas units are screen pixels.
class LayoutGroupTest : public WidgetFixture {
 protected:
  // Children start at (500, 500), well outside the group, so an expected rect can only come from
  // the layout. They are appended to `children` in sibling order; a test that builds several
  // groups has to clear that list in between.
  template <class G>
  G* MakeGroup(const std::vector<Vector2>& childSizes) {
    RectTransform* rect = MakeRect(CanvasObject(), "Group", {0, 0}, {200, 100});
    auto* group = rect->GetObject().AddComponent<G>();
    for (size_t i = 0; i < childSizes.size(); ++i)
      children.push_back(MakeRect(rect->GetObject(), "Child" + std::to_string(i), {500, 500}, childSizes[i]));
    return group;
  }

  // Pointers to objects the world owns; they are of no use once their group is destroyed.
  std::vector<RectTransform*> children;
};

// Covers both directions with one table: alignment places the whole run of children along the
// group's direction and each child by itself across it.
TEST_F(LayoutGroupTest, LinearGroupsPlaceChildrenInOrder) {
  struct Case {
    const char* label;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool fillWidth, fillHeight;
    std::vector<Vector2> sizes;
    std::vector<Rect> expected;  // canvas units, origin at the group's lower left
  };
  // Padding reads left, right, top, bottom. In the centred column it leaves 180x90 for children 50
  // high together, so 20 stays free above them: the first top edge is at 100 - 5 - 20 = 75 and its
  // y is 55. Across, x is 10 + (180 - 40) / 2 = 80. Filling splits what padding and spacing leave:
  // (200 - 2 * 20) / 3 = 53.333 for the row of three.
  const std::vector<Case> cases = {
      {"column from the top left",
       true,
       {},
       10,
       TextAnchor::UpperLeft,
       false,
       false,
       {{50, 20}, {30, 30}},
       {{0, 80, 50, 20}, {0, 40, 30, 30}}},
      {"column centred with padding",
       true,
       {10, 10, 5, 5},
       0,
       TextAnchor::MiddleCenter,
       false,
       false,
       {{40, 20}, {60, 30}},
       {{80, 55, 40, 20}, {70, 25, 60, 30}}},
      {"column at the lower right",
       true,
       {0, 0, 0, 0},
       5,
       TextAnchor::LowerRight,
       false,
       false,
       {{40, 20}, {60, 30}},
       {{160, 35, 40, 20}, {140, 0, 60, 30}}},
      {"column filling both ways",
       true,
       {10, 10, 10, 10},
       20,
       TextAnchor::UpperLeft,
       true,
       true,
       {{5, 5}, {5, 5}},
       {{10, 60, 180, 30}, {10, 10, 180, 30}}},
      {"row centred",
       false,
       {},
       10,
       TextAnchor::MiddleCenter,
       false,
       false,
       {{40, 20}, {60, 40}},
       {{45, 40, 40, 20}, {95, 30, 60, 40}}},
      {"row sharing the width",
       false,
       {0, 0, 0, 0},
       20,
       TextAnchor::LowerLeft,
       true,
       false,
       {{5, 10}, {5, 10}, {5, 10}},
       {{0, 0, 53.333f, 10}, {73.333f, 0, 53.333f, 10}, {146.667f, 0, 53.333f, 10}}},
  };
  for (const Case& c : cases) {
    // Index i must mean the same child in `children` and in `expected`, so the previous case's
    // pointers have to go first.
    children.clear();
    LinearLayoutGroup* group = nullptr;
    if (c.vertical)
      group = MakeGroup<VerticalLayoutGroup>(c.sizes);
    else
      group = MakeGroup<HorizontalLayoutGroup>(c.sizes);
    group->padding = c.padding;
    group->spacing = c.spacing;
    group->childAlignment = c.alignment;
    group->fillWidth = c.fillWidth;
    group->fillHeight = c.fillHeight;
    // The fields are set before this first step, so the first layout already uses them.
    Step(world);
    for (size_t i = 0; i < children.size(); ++i)
      ExpectRect(children[i]->GetCanvasRect(), c.expected[i], std::string(c.label) + " child " + std::to_string(i));
    // Each case starts without the group of the one before it.
    world.Destroy(&group->GetObject());
    Step(world);
  }
}

// A zero cell size shares the group's space among the cells, and zero columns means as many as
// fit.
TEST_F(LayoutGroupTest, GridFillsRowsThenPlacesTheBlock) {
  struct Case {
    const char* label;
    Vector2 cellSize, spacing;
    int32_t columns;
    TextAnchor alignment;
    int count;
    std::vector<Rect> expected;
  };
  // Shared cells are (200 - 10) / 2 = 95 wide and (100 - 10) / 2 = 45 high. With 60 wide cells and
  // a gap of 10, three take 3 * 60 + 2 * 10 = 200 and just fit, so the fourth child starts a
  // second row at y 20. In the last case two of three columns are used: the block is 100 wide, not
  // 150, and starts at x 50.
  const std::vector<Case> cases = {
      {"two by two, cells shared",
       {0, 0},
       {10, 10},
       2,
       TextAnchor::UpperLeft,
       4,
       {{0, 55, 95, 45}, {105, 55, 95, 45}, {0, 0, 95, 45}, {105, 0, 95, 45}}},
      {"columns as many as fit",
       {60, 40},
       {10, 0},
       0,
       TextAnchor::UpperLeft,
       4,
       {{0, 60, 60, 40}, {70, 60, 60, 40}, {140, 60, 60, 40}, {0, 20, 60, 40}}},
      {"a short last row keeps the block centred on the used columns",
       {50, 20},
       {0, 0},
       3,
       TextAnchor::MiddleCenter,
       2,
       {{50, 40, 50, 20}, {100, 40, 50, 20}}},
  };
  for (const Case& c : cases) {
    children.clear();
    // The 1x1 child size appears in no expected rect: the grid sets the size as well as the place.
    auto* grid = MakeGroup<GridLayoutGroup>(std::vector<Vector2>(static_cast<size_t>(c.count), Vector2{1, 1}));
    grid->cellSize = c.cellSize;
    grid->spacing = c.spacing;
    grid->columns = c.columns;
    grid->childAlignment = c.alignment;
    Step(world);
    for (size_t i = 0; i < children.size(); ++i)
      ExpectRect(children[i]->GetCanvasRect(), c.expected[i], std::string(c.label) + " child " + std::to_string(i));
    world.Destroy(&grid->GetObject());
    Step(world);
  }
}

// One grid goes through all the steps, so each check builds on the order and activity left by the
// one before.
TEST_F(LayoutGroupTest, LaysOutAgainOnlyWhenOrderActivityOrSizeChanges) {
  auto* grid = MakeGroup<GridLayoutGroup>({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  grid->cellSize = {0, 0};
  grid->columns = 2;
  Step(world);
  // Taken before anything moves: these are the first and last cells that later checks expect other
  // children to land in.
  const Rect first = children[0]->GetCanvasRect(), last = children[3]->GetCanvasRect();

  // Nothing changed: a child moved by hand stays where it was put.
  children[1]->anchoredPosition += Vector2{7, 0};
  // Read after the shift by 7, so a layout in the next step would show as a difference.
  const Vector2 moved = children[1]->anchoredPosition;
  Step(world);
  EXPECT_EQ(children[1]->anchoredPosition, moved);

  // A new sibling order moves the children on the next frame, as shuffled answers do.
  children[3]->GetTransform().SetSiblingIndex(0);
  // The order is now 3, 0, 1, 2, which puts child 2 in the last cell.
  Step(world);
  ExpectRect(children[3]->GetCanvasRect(), first, "moved to the front");
  ExpectRect(children[2]->GetCanvasRect(), last, "pushed to the end");

  // An inactive child leaves no gap; its old place goes to the next one.
  children[3]->GetObject().SetActive(false);
  Step(world);
  ExpectRect(children[0]->GetCanvasRect(), first, "after a child went inactive");

  // A resized group spreads the shared cells over its new size.
  grid->GetComponent<RectTransform>()->sizeDelta = {400, 100};
  // Two columns with no gap share 400 units, 200 each.
  Step(world);
  EXPECT_NEAR(children[0]->GetSize().x, 200, 1e-3f);
}

// The pivot is changed after the rect is made, so the group has to place the child's edges rather
// than its pivot point. At the top of the group the child is at y 100 - 20 = 80 units, which is
// 160 pixels at scale 2.
TEST_F(LayoutGroupTest, KeepsEachChildsPivotAndFollowsTheCanvasScale) {
  canvas->scaleFactor = 2;
  MakeGroup<VerticalLayoutGroup>({{40, 20}});
  children[0]->pivot = {0.5f, 0.5f};
  Step(world);
  EXPECT_EQ(children[0]->pivot, (Vector2{0.5f, 0.5f}));
  ExpectRect(children[0]->GetWorldRect(), {0, 160, 80, 40}, "in screen pixels");
}

// Loads the three groups by type name, so a field name or value the loader complains about shows
// up in the log.
TEST(LayoutGroupSceneTest, GroupsLoadFromSceneFiles) {
  RegisterEngineTypes();
  TempFolder content;
  std::filesystem::create_directories(content.path / "scenes");
  std::ofstream(content.path / "scenes" / "Menu.scene.json") << R"({"format": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Grid", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]}},
        {"type": "GridLayoutGroup", "fields": {"padding": {"left": 10, "top": 10}, "childAlignment": 0,
                                                "cellSize": [50, 20], "spacing": [5, 5], "columns": 2}}],
       "children": [{"name": "A", "components": [{"type": "RectTransform"}]},
                    {"name": "B", "components": [{"type": "RectTransform"}]}]},
      {"name": "Column", "components": [{"type": "VerticalLayoutGroup", "fields": {"spacing": 4, "fillWidth": true}}]},
      {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "fields": {"spacing": 4, "fillHeight": true}}]}
    ]}]})";
  SceneLoader loader(content.path);
  RegisterEngineAssetLoaders(loader.Assets());
  World world;
  world.screen.width = 540;
  world.screen.height = 960;
  world.SetSceneBuilder(loader.Builder());
  // Has to exist before the scene loads, to catch what loading logs as well as what the step logs.
  LogCapture log;
  ASSERT_TRUE(world.LoadSceneAdditive("Menu"));
  Step(world);
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_EQ(log.entries.size(), 0u) << log.entries.front().message;
  // x is 10 padding + 50 cell + 5 spacing = 65; y is 100 - 10 padding - 20 cell = 70, counted down
  // from the top.
  ExpectRect(world.FindObject("B")->GetComponent<RectTransform>()->GetCanvasRect(), {65, 70, 50, 20}, "second cell");
}

}  // namespace
}  // namespace qd::test
