// The sprite painter: coverage at shape edges, gradients, alpha handling and the export that
// keeps transparent pixels from darkening filtered edges.
#include <gtest/gtest.h>

#include <vector>

#include "tools/art/Canvas.h"

namespace qd::tools {
namespace {

// The disc's edge on the axis lies at 16.5 + 10 = 26.5. Pixel 25 has its centre at 25.5, a full
// pixel inside, and pixel 27 at 27.5, a full pixel outside, so both must be exact.
TEST(Canvas, DiscEdgeIsAntiAliasedOverOnePixel) {
  Canvas canvas(32, 32);
  canvas.Fill(Shape::Disc({16.5f, 16.5f}, 10), Rgba::White());
  EXPECT_FLOAT_EQ(canvas.At(16, 16).a, 1.0f);
  EXPECT_FLOAT_EQ(canvas.At(16, 2).a, 0.0f);
  // The edge runs through the centre of pixel (26, 16): half covered; its neighbours are not.
  EXPECT_NEAR(canvas.At(26, 16).a, 0.5f, 0.02f);
  EXPECT_NEAR(canvas.At(16, 26).a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(canvas.At(25, 16).a, 1.0f);
  EXPECT_FLOAT_EQ(canvas.At(27, 16).a, 0.0f);
  // Between the axes the edge crosses pixels partly: coverage falls steadily outwards.
  float previous = 1.0f;
  int partial = 0;
  // On the diagonal the centres are 1.41 pixels apart: pixel 22 lies 8.49 from the middle, 23 lies
  // 9.90 and 24 lies 11.31. With radius 10 only pixel 23 is cut, and the bounds below leave room
  // for one more.
  for (int i = 20; i < 28; ++i) {
    const float a = canvas.At(i, i).a;
    EXPECT_LE(a, previous) << "coverage rises outwards at " << i;
    partial += a > 0.02f && a < 0.98f ? 1 : 0;
    previous = a;
  }
  EXPECT_GE(partial, 1);
  EXPECT_LE(partial, 2);
}

TEST(Canvas, ShapesPutTheirInsideWhereExpected) {
  struct Case {
    const char* what;
    Shape shape;
    Vec2 inside;
    Vec2 outside;
  };
  // Each pair of points tells the shape from a near miss. Pixel (4, 4) is in the plain rectangle
  // but cut off by the corner radius, both windings of the triangle must fill alike, and the bar
  // turned a quarter about (16, 16) swaps its two points.
  const std::vector<Case> cases = {
      {"rounded rect", Shape::RoundRect({4, 4}, {24, 12}, 6), {16, 10}, {4, 4}},
      {"triangle, clockwise", Shape::Polygon({{4, 28}, {16, 4}, {28, 28}}), {16, 20}, {6, 8}},
      {"triangle, anticlockwise", Shape::Polygon({{28, 28}, {16, 4}, {4, 28}}), {16, 20}, {6, 8}},
      {"ring", Shape::Ring({16, 16}, 10, 4), {16, 6}, {16, 16}},
      {"star", Shape::Star({16, 16}, 14, 6, 5), {16, 8}, {3, 29}},
      {"subtract", Shape::Disc({16, 16}, 12).Subtract(Shape::Disc({16, 16}, 6)), {16, 6}, {16, 16}},
      {"ellipse", Shape::Ellipse({16, 16}, 14, 5), {28, 16}, {16, 24}},
      {"rotated bar", Shape::RoundRect({2, 14}, {28, 4}, 0).Rotated(1.5707964f, {16, 16}), {16, 4}, {4, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(32, 32);
    canvas.Fill(c.shape, Rgba::White());
    EXPECT_GT(canvas.At(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)).a, 0.99f);
    EXPECT_LT(canvas.At(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)).a, 0.01f);
  }
}

TEST(Canvas, LinearGradientRunsBetweenItsEnds) {
  Canvas canvas(8, 64);
  canvas.Fill(Shape::RoundRect({0, 0}, {8, 64}, 0),
              Paint::Linear({0, 0}, {0, 64}, Rgba::Hex(0xff0000), Rgba::Hex(0x0000ff)));
  // Pixels are sampled at their centres, so row 0 is 0.5 / 64 along the gradient and its red is
  // about 0.992, not 1.
  EXPECT_GT(canvas.At(4, 0).r, 0.99f);
  EXPECT_GT(canvas.At(4, 63).b, 0.99f);
  const Rgba middle = canvas.At(4, 32);
  EXPECT_NEAR(middle.r, 0.5f, 0.05f);
  EXPECT_NEAR(middle.b, 0.5f, 0.05f);
}

TEST(Canvas, TranslucentPaintKeepsItsColourAndStacks) {
  Canvas canvas(4, 4);
  const Shape all = Shape::RoundRect({0, 0}, {4, 4}, 0);
  canvas.Fill(all, Rgba::Hex(0xff8000, 0.5f));
  Rgba c = canvas.At(1, 1);
  // The colour read back is not multiplied by alpha: red stays 1 at half opacity.
  EXPECT_NEAR(c.r, 1.0f, 1e-5f);
  EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  canvas.Fill(all, Rgba::Hex(0x0000ff, 0.5f));
  c = canvas.At(1, 1);
  // The second coat covers half of what was left open: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  EXPECT_NEAR(c.b, 2.0f / 3.0f, 1e-3f);  // 0.5 of 0.75 is the blue on top
}

TEST(Canvas, RimLightFallsOnTheEdgesFacingTheLight) {
  Canvas canvas(32, 32);
  const Shape box = Shape::RoundRect({4, 4}, {24, 24}, 0);
  canvas.Fill(box, Rgba::Black());
  // The direction points towards the light and y grows downwards, so (0, -1) lights the top edge.
  canvas.RimLight(box, Rgba::White(), 4, {0, -1});
  EXPECT_GT(canvas.At(16, 4).r, 0.5f);    // just inside the top edge
  EXPECT_LT(canvas.At(16, 27).r, 0.01f);  // the bottom edge faces away
  EXPECT_LT(canvas.At(16, 12).r, 0.01f);  // deeper than the rim
  // The rim must not paint outside the shape.
  EXPECT_FLOAT_EQ(canvas.At(16, 2).a, 0.0f);
}

TEST(Canvas, SoftShadowFadesAcrossTheEdge) {
  Canvas canvas(64, 8);
  // The box spans x from -10 to 32 and overshoots the canvas above, below and on the left, so only
  // its right edge at 32 can fade.
  canvas.SoftShadow(Shape::RoundRect({-10, -10}, {42, 28}, 0), Rgba::Black(), 6);
  EXPECT_FLOAT_EQ(canvas.At(10, 4).a, 1.0f);
  EXPECT_NEAR(canvas.At(32, 4).a, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(canvas.At(40, 4).a, 0.0f);
  // Covers the 6 pixels on either side of the edge, where the fade must not rise again.
  for (int x = 26; x < 39; ++x) EXPECT_GE(canvas.At(x, 4).a, canvas.At(x + 1, 4).a) << x;
}

TEST(Canvas, EraseCutsAHole) {
  Canvas canvas(32, 32);
  canvas.Fill(Shape::Disc({16, 16}, 14), Rgba::White());
  canvas.Erase(Shape::Disc({16, 16}, 5));
  EXPECT_FLOAT_EQ(canvas.At(16, 16).a, 0.0f);
  // This pixel's centre is about 10.5 from the middle, between the hole's radius 5 and the disc's
  // 14.
  EXPECT_FLOAT_EQ(canvas.At(16, 5).a, 1.0f);
}

TEST(Canvas, ExportBleedsColourIntoTransparentPixels) {
  Canvas canvas(16, 16);
  canvas.Fill(Shape::RoundRect({0, 0}, {8, 16}, 0), Rgba::Hex(0xff0000));
  const std::vector<uint8_t> rgba = canvas.ToRgba8();
  // Byte offsets of pixels (2, 8) and (9, 8), four bytes each in rows of 16. Column 9 is the
  // second one past the rectangle, so the red has to spread further than the direct neighbour.
  const size_t inside = (8 * 16 + 2) * 4, outside = (8 * 16 + 9) * 4;
  EXPECT_EQ(rgba[inside + 0], 255);
  EXPECT_EQ(rgba[inside + 3], 255);
  EXPECT_EQ(rgba[outside + 3], 0);
  EXPECT_EQ(rgba[outside + 0], 255) << "a transparent neighbour should carry the red, not black";
  EXPECT_EQ(rgba[outside + 1], 0);
}

}  // namespace
}  // namespace qd::tools
