/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rect on screen, alone,
 * nested, and under the canvas' scale. Sizes and positions are in canvas units, world rects in
 * screen pixels, and the canvas' scale factor converts between them. No test here runs a step: the
 * getters have to answer from the fields as they are at the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetFixture.h"

namespace qd::test {
namespace {

class RectTransformTest : public WidgetFixture {};

// Size is added to the span between the anchors, and position moves the pivot from its anchor
// point.
TEST_F(RectTransformTest, WorldRectFollowsAnchorsPivotAndScaleFactor) {
  struct Case {
    const char* label;
    float scale;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // screen pixels
  };
  // The stretched rect is 540 - 20 = 520 wide, centred, so it starts at x 10. In the scale 2 case
  // the canvas centre is x 135 units; plus 10, minus half of 100, that is 95 units or 190 pixels.
  const std::vector<Case> cases = {
      {"centred", 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
      {"lower left corner", 1, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"upper right, pivot at its corner", 1, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {485, 905, 50, 50}},
      {"stretched with margins", 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 520, 920}},
      {"stretched across, fixed height at the top",
       1,
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, -10},
       {0, 100},
       {0, 850, 540, 100}},
      {"pivot shifts the rect, not the anchor",
       1,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0},
       {0, 0},
       {100, 50},
       {170, 480, 100, 50}},
      {"scale 2: canvas is 270x480 units",
       2,
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 0},
       {100, 50},
       {190, 430, 200, 100}},
      {"scale 2, stretched", 2, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {20, 20, 500, 920}},
      {"scale 0.5, lower left", 0.5f, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {5, 10, 15, 20}},
  };
  for (const Case& c : cases) {
    canvas->scaleFactor = c.scale;
    RectTransform* rect = MakeRect(CanvasObject(), c.label, c.position, c.size);
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    ExpectRect(rect->GetWorldRect(), c.expected, c.label);
    // The size stays in canvas units, so the expected pixels are divided by the scale.
    EXPECT_NEAR(rect->GetSize().x, c.expected.width / c.scale, 1e-3f) << c.label;
  }
}

// The panel has no size of its own: its anchors alone span 135x240 units, and that area is what
// the inner rect's anchors refer to.
TEST_F(RectTransformTest, NestedRectsResolveThroughEveryParent) {
  canvas->scaleFactor = 2;  // canvas: 270x480 units
  RectTransform* panel = MakeRect(CanvasObject(), "Panel", {0, 0}, {0, 0});
  panel->anchorMin = {0.5f, 0};
  panel->anchorMax = {1, 0.5f};  // the lower right quarter: x 135..270, y 0..240
  RectTransform* inner = MakeRect(panel->GetObject(), "Inner", {5, 5}, {10, 10});
  inner->anchorMin = inner->anchorMax = {1, 1};
  inner->pivot = {1, 1};
  inner->anchoredPosition = {-5, -5};  // 5 units in from the panel's upper right corner
  ExpectRect(panel->GetWorldRect(), {270, 0, 270, 480}, "panel");
  ExpectRect(inner->GetWorldRect(), {(270 - 15) * 2.0f, (240 - 15) * 2.0f, 20, 20}, "inner");
  // An object without a rect in between is skipped over.
  Object* plain = world.CreateObject("Plain", nullptr, &panel->GetTransform());
  // Its zero anchors resolve to the panel's lower left corner, 135 units or 270 pixels across.
  RectTransform* deep = MakeRect(*plain, "Deep", {0, 0}, {10, 10});
  ExpectRect(deep->GetWorldRect(), {270, 0, 20, 20}, "deep");
}

TEST_F(RectTransformTest, ScaleWithScreenSizeFollowsTheScreen) {
  struct Case {
    int width, height;
    float match;
    float expected;
  };
  // Match 0 follows the width and 1 the height. In between the two factors blend by powers, not by
  // an average: 1080x960 gives 2 by width and 1 by height, and halfway is the square root of 2,
  // not 1.5.
  const std::vector<Case> cases = {
      {540, 960, 0, 1},  {1080, 1920, 0, 2}, {1080, 1920, 1, 2},
      {1080, 960, 0, 2}, {1080, 960, 1, 1},  {1080, 960, 0.5f, std::sqrt(2.0f)},
  };
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->scaleFactor = 7;  // ignored in this mode
  // The last case leaves the screen at 1080x960, which the check after the loop relies on.
  for (const Case& c : cases) {
    world.screen.width = c.width;
    world.screen.height = c.height;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->GetScaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
  }
  // The canvas rect is the whole screen whatever the factor.
  ExpectRect(CanvasObject().GetComponent<RectTransform>()->GetWorldRect(), {0, 0, 1080, 960}, "canvas");
}

TEST_F(RectTransformTest, ScreenPositionMovesThePivotToAPixel) {
  canvas->scaleFactor = 2;
  RectTransform* rect = MakeRect(CanvasObject(), "Knob", {0, 0}, {40, 40});
  rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
  // Takes pixels although the rect's own fields are in units. The pivot is the middle, so the 80
  // pixel wide knob starts 40 pixels before it, at (60, 260).
  rect->SetScreenPosition({100, 300});
  EXPECT_NEAR(rect->GetScreenPosition().x, 100, 1e-3f);
  EXPECT_NEAR(rect->GetScreenPosition().y, 300, 1e-3f);
  ExpectRect(rect->GetWorldRect(), {60, 260, 80, 80}, "knob");
  EXPECT_NEAR(rect->GetCanvasScale(), 2, 1e-6f);
}

}  // namespace
}  // namespace qd::test
