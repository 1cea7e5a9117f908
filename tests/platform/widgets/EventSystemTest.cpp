/*
 * Sends pointer input and scripted clicks through the event system and checks which widget
 * receives them. A raycast lists the graphics under a point from the top down, the press goes to
 * the topmost one, and a click follows if the release lands on the same button. Two overlapping
 * buttons serve as the scene for nearly all cases: their click counters show who won as sibling
 * order, groups, canvases and enabled flags change. Queued pointer events take effect when the
 * world is stepped, while raycasts and scripted clicks answer at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "WidgetFixture.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Text.h"

namespace qd::test {
namespace {

// Two buttons: "Under" at x 100..300 and "Over" at x 200..400 (both y 100..200), Over drawn
// later so on top where they overlap (x 200..300).
struct TwoButtons : WidgetScene {
  TwoButtons() {
    under = MakeButton(CanvasObject(), "Under", {100, 100}, {200, 100}, &underClicks);
    over = MakeButton(CanvasObject(), "Over", {200, 100}, {200, 100}, &overClicks);
  }

  Button* under = nullptr;
  Button* over = nullptr;
  int underClicks = 0;
  int overClicks = 0;
};

// The scene is a plain struct and not a fixture, so the table test below can build a new one for
// each case while the other tests inherit it.
class EventSystemTest : public ::testing::Test, public TwoButtons {};

TEST(EventDispatch, PointerPressAndReleaseClickTheTopmostInteractableTarget) {
  struct Case {
    const char* label;
    Vector2 down, up;
    int underClicks, overClicks;
    // Rows that leave this out still get a callable function; calling an empty std::function would
    // throw.
    std::function<void(TwoButtons&)> setup = [](TwoButtons&) {};
  };
  // Being hit and being clickable are separate. A button that is not interactable is still hit and
  // takes the press without a click, whereas one that is not hit, through raycastTarget,
  // blocksRaycasts or a disabled image, leaves the press to the button below.
  const std::vector<Case> cases = {
      {"only one button there", {150, 150}, {150, 150}, 1, 0},
      {"the later sibling is on top", {250, 150}, {250, 150}, 0, 1},
      {"moving within the button still clicks", {210, 110}, {390, 190}, 0, 1},
      {"press on one, release on the other", {150, 150}, {350, 150}, 0, 0},
      {"release outside every widget", {150, 150}, {500, 500}, 0, 0},
      {"sibling order decides, not creation order",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.under->GetTransform().SetAsLastSibling(); }},
      {"a non-interactable button on top swallows the click",
       {250, 150},
       {250, 150},
       0,
       0,
       [](TwoButtons& t) { t.over->interactable = false; }},
      {"raycastTarget false lets the press through",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.over->targetGraphic->raycastTarget = false; }},
      {"a group that does not block raycasts lets it through",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.over->GetObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a group that is not interactable",
       {250, 150},
       {250, 150},
       0,
       0,
       [](TwoButtons& t) { t.over->GetObject().AddComponent<CanvasGroup>()->interactable = false; }},
      {"an inactive button is not there",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.over->GetObject().SetActive(false); }},
      {"a disabled image is not hit",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.over->targetGraphic->SetEnabled(false); }},
      {"a canvas with a higher sorting order is on top",
       {250, 150},
       {250, 150},
       1,
       0,
       [](TwoButtons& t) { t.under->GetTransform().SetParent(&t.MakeCanvas("Top", 1)->GetTransform()); }},
      {"a text child hands the click to its button",
       {350, 150},
       {350, 150},
       0,
       1,
       [](TwoButtons& t) {
         // The label covers the whole button and is its child, so the text lies on top and is hit
         // first; the click then goes to the button above it in the tree.
         t.MakeRect(t.over->GetObject(), "Label", {0, 0}, {200, 100})->GetObject().AddComponent<Text>();
       }},
  };
  for (const Case& c : cases) {
    // Setups change the tree and its flags, so no scene is used twice.
    TwoButtons t;
    c.setup(t);
    t.Tap(c.down, c.up);
    EXPECT_EQ(t.underClicks, c.underClicks) << c.label;
    EXPECT_EQ(t.overClicks, c.overClicks) << c.label;
  }
}

TEST_F(EventSystemTest, RaycastAllListsTargetsTopmostFirst) {
  std::vector<Graphic*> hits = events->RaycastAll({250, 150});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0]->GetObject(), &over->GetObject());
  EXPECT_EQ(&hits[1]->GetObject(), &under->GetObject());
  EXPECT_TRUE(events->RaycastAll({50, 50}).empty());

  world.input.QueuePointer(PointerAction::Move, {250, 150});
  // The pointer position is queued input, so IsPointerOverWidget follows it after a step.
  Step(world);
  EXPECT_TRUE(events->IsPointerOverWidget());
  world.input.QueuePointer(PointerAction::Move, {50, 50});
  Step(world);
  EXPECT_FALSE(events->IsPointerOverWidget());
}

// The raycast keeps what it collected from the widget tree between calls; each change to the
// tree must show in the next raycast, with no frame in between.
TEST_F(EventSystemTest, RaycastSeesEveryChangeToTheTreeAtOnce) {
  const Vector2 overlap{250, 150};
  // Returns the object of the first hit, or null when nothing lies under the point.
  auto topmost = [&]() -> Object* {
    const std::vector<Graphic*> hits = events->RaycastAll(overlap);
    return hits.empty() ? nullptr : &hits.front()->GetObject();
  };
  ASSERT_EQ(topmost(), &over->GetObject());
  over->GetObject().SetActive(false);
  EXPECT_EQ(topmost(), &under->GetObject()) << "deactivated";
  over->GetObject().SetActive(true);
  EXPECT_EQ(topmost(), &over->GetObject()) << "activated again";
  over->targetGraphic->SetEnabled(false);
  EXPECT_EQ(topmost(), &under->GetObject()) << "graphic disabled";
  // Put back before the next change, so that the sibling order alone decides the next check.
  over->targetGraphic->SetEnabled(true);
  under->GetTransform().SetAsLastSibling();
  EXPECT_EQ(topmost(), &under->GetObject()) << "sibling order";
  // Over's place and size again, but created last, so it becomes the last sibling and goes on top.
  Button* third = MakeButton(CanvasObject(), "Third", {200, 100}, {200, 100}, nullptr);
  EXPECT_EQ(topmost(), &third->GetObject()) << "added";
  world.Destroy(&third->GetObject());
  // Destruction is given a frame before the check; the changes above are checked without one.
  Step(world);
  EXPECT_EQ(topmost(), &under->GetObject()) << "destroyed";
}

TEST_F(EventSystemTest, ScriptedClicksGoThroughTheSamePath) {
  // Under spans x 100..300, so its centre falls exactly on x 200, where Over begins, and that edge
  // counts as inside Over. The result is true although another button got the click: it tells that
  // a click landed, not that the given object received it.
  EXPECT_TRUE(events->Click(under->GetObject()));  // its centre (200, 150) lies under Over's left edge
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);
  EXPECT_TRUE(events->ClickAt({150, 150}));
  EXPECT_EQ(underClicks, 1);
  EXPECT_FALSE(events->ClickAt({500, 500}));
  over->interactable = false;
  // Over's centre (300, 150) also touches Under's right edge, but Over is on top and takes the
  // press without a click, so the result is false.
  EXPECT_FALSE(events->Click(over->GetObject()));
  EXPECT_EQ(overClicks, 1);
}

TEST_F(EventSystemTest, OnlyTheFirstLiveEventSystemDispatches) {
  auto* second = world.CreateObject("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(world), events);
  Tap({150, 150}, {150, 150});
  // Had both event systems dispatched the tap, the count would be 2.
  EXPECT_EQ(underClicks, 1);
  events->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(world), second);
  Tap({150, 150}, {150, 150});
  EXPECT_EQ(underClicks, 2);
}

TEST_F(EventSystemTest, PressedButtonShowsItsPressedTintWhileHeldOverIt) {
  // Without a fade the tint can be compared with the pressed colour exactly.
  under->colors.fadeDuration = 0;
  world.input.QueuePointer(PointerAction::Down, {150, 150});
  Step(world, 2);
  EXPECT_EQ(under->GetState(), Selectable::State::Pressed);
  EXPECT_EQ(under->targetGraphic->GetTint(), under->colors.pressedColor);
  world.input.QueuePointer(PointerAction::Move, {50, 50});
  Step(world, 2);
  // The press selected the button, so moving away while holding shows it as selected, not normal.
  EXPECT_EQ(under->GetState(), Selectable::State::Selected);
  world.input.QueuePointer(PointerAction::Up, {50, 50});
  Step(world);
  EXPECT_EQ(underClicks, 0);
  events->ClickAt({500, 500});  // pressing on nothing deselects
  Step(world);
  EXPECT_EQ(under->GetState(), Selectable::State::Normal);
}

TEST_F(EventSystemTest, DraggingAScrollViewScrollsAndCancelsTheClick) {
  // A 200x200 viewport at (0, 300) with 600 units of content and a button row on it.
  RectTransform* view = MakeRect(CanvasObject(), "View", {0, 300}, {200, 200});
  // Raycasts return graphics, so the view needs one of its own to be hit where no row covers it.
  view->GetObject().AddComponent<Image>();
  auto* scroll = view->GetObject().AddComponent<ScrollRect>();
  // In world units the content spans y -100..500, so its top meets the top of the view at 500, and
  // the row inside it covers y 300..500.
  RectTransform* content = MakeRect(view->GetObject(), "Content", {0, -400}, {200, 600});
  scroll->content = content;
  scroll->horizontal = false;
  int rowClicks = 0;
  MakeButton(content->GetObject(), "Row", {0, 400}, {200, 200}, &rowClicks);

  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);  // showing the top
  Tap({100, 400}, {100, 400});
  EXPECT_EQ(rowClicks, 1);

  // The press starts on the row, but the movement turns it into a scroll and no click follows. The
  // content can travel 600 - 200 = 400 units, so 100 of them lower the position from 1 to 1 - 100
  // / 400 = 0.75.
  Tap({100, 400}, {100, 500});  // drag content up by 100 pixels
  EXPECT_EQ(rowClicks, 1);
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.75f, 1e-5f);
  // The row has moved up to y 400..600, so this press lands on the view's own image. The drag
  // covers 580 units where 300 are left, and the position stops at 0.
  Tap({100, 320}, {100, 900});  // far past the end: held at the bottom
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-5f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 400 units of travel stays below the view's bottom edge at 300, which puts the
  // content's lower edge at 100.
  EXPECT_NEAR(content->GetWorldRect().y, 300 - 200, 1e-3f);
}

}  // namespace
}  // namespace qd::test
