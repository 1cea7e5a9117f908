// A sliced image's quads: corners at their size, edges and middle stretched, uvs cut at the
// border, corners shrunk alike when the rect is smaller than them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/EngineTypes.h"
#include "platform/core/World.h"
#include "platform/graphics/WidgetDrawList.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Sprite.h"

namespace qd::test {
namespace {

using Vertex = WidgetDrawList::Vertex;

float Area(const std::vector<Vertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Whether a vertex coordinate lies on one of the band edges `at` with that edge's uv `uvs` (two
// edges meet where a band is 0 wide, each with its own uv).
bool OnEdge(float position, float uv, const std::array<float, 4>& at, const std::array<float, 4>& uvs) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(position - at[i]) < 1e-3f && std::fabs(uv - uvs[i]) < 1e-5f) return true;
  return false;
}

TEST(SlicedTriangles, CutsTheRectAndThePictureAtTheBorder) {
  struct Case {
    const char* name;
    Rect rect;
    Sprite::Border border;
    float scale;  // rect units per picture pixel
    bool fillCenter;
    size_t quads;
    std::array<float, 4> xs, ys;  // band edges in the rect, left to right and bottom to top
    std::array<float, 4> us, vs;  // the same edges in the picture
  };
  const Vector2 picture{100, 50};
  const std::vector<Case> cases{
      {"corners at their size",
       {10, 20, 200, 100},
       {10, 5, 30, 20},
       1,
       true,
       9,
       {10, 20, 180, 210},
       {20, 25, 100, 120},
       {0, 0.1f, 0.7f, 1},
       {0, 0.1f, 0.6f, 1}},
      {"a canvas twice as dense",
       {10, 20, 200, 100},
       {10, 5, 30, 20},
       2,
       true,
       9,
       {10, 30, 150, 210},
       {20, 30, 80, 120},
       {0, 0.1f, 0.7f, 1},
       {0, 0.1f, 0.6f, 1}},
      {"a frame without its middle",
       {0, 0, 100, 60},
       {10, 10, 10, 10},
       1,
       false,
       8,
       {0, 10, 90, 100},
       {0, 10, 50, 60},
       {0, 0.1f, 0.9f, 1},
       {0, 0.2f, 0.8f, 1}},
      {"only a top and a bottom",
       {0, 0, 300, 60},
       {0, 10, 0, 20},
       1,
       true,
       3,
       {0, 0, 300, 300},
       {0, 10, 40, 60},
       {0, 0, 1, 1},
       {0, 0.2f, 0.6f, 1}},
      // 40 wide of corners in 20: everything at half size, the height too.
      {"narrower than its corners",
       {0, 0, 20, 100},
       {20, 10, 20, 10},
       1,
       true,
       6,
       {0, 10, 10, 20},
       {0, 5, 95, 100},
       {0, 0.2f, 0.8f, 1},
       {0, 0.2f, 0.8f, 1}},
      // 30 high of corners in 15: half size, and the middle row is 0 high.
      {"lower than its corners",
       {0, 0, 200, 15},
       {10, 10, 10, 20},
       1,
       true,
       6,
       {0, 5, 195, 200},
       {0, 5, 5, 15},
       {0, 0.1f, 0.9f, 1},
       {0, 0.2f, 0.6f, 1}},
      {"no border: the whole picture",
       {5, 5, 40, 30},
       {},
       1,
       true,
       1,
       {5, 5, 45, 45},
       {5, 5, 35, 35},
       {0, 0, 1, 1},
       {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto triangles = WidgetDrawList::SlicedTriangles(c.rect, c.border, picture, c.scale, c.fillCenter);
    ASSERT_EQ(triangles.size(), c.quads * 6);
    const float middle = c.fillCenter ? 0 : (c.xs[2] - c.xs[1]) * (c.ys[2] - c.ys[1]);
    EXPECT_NEAR(Area(triangles), c.rect.width * c.rect.height - middle, 0.01f);
    for (const Vertex& v : triangles) {
      EXPECT_TRUE(OnEdge(v.position.x, v.uv.x, c.xs, c.us)) << v.position.x << " at u " << v.uv.x;
      EXPECT_TRUE(OnEdge(v.position.y, v.uv.y, c.ys, c.vs)) << v.position.y << " at v " << v.uv.y;
    }
  }
}

// Through the draw list: the corners scale with the canvas and shrink with the image's pixels
// per unit; a simple image ignores the border.
TEST(SlicedTriangles, TheDrawListSlicesOnlySlicedImages) {
  RegisterEngineTypes();
  Sprite sprite;
  sprite.path = "sprites/panel.png";
  sprite.pixelSize = {64, 64};
  sprite.border = {16, 16, 16, 16};
  struct Case {
    Image::Type type;
    float multiplier;
    size_t vertices;
    float corner;  // [pixels] width of the lower left quad
  };
  const std::vector<Case> cases{{Image::Type::Sliced, 1, 54, 32},
                                {Image::Type::Sliced, 4, 54, 8},
                                {Image::Type::Sliced, 0, 54, 32},
                                {Image::Type::Simple, 1, 6, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    World world;
    Object* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>()->scaleFactor = 2;
    Object* object = world.CreateObject("Panel", nullptr, &root->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 50};
    auto* image = object->AddComponent<Image>();
    image->sprite = &sprite;
    image->imageType = c.type;
    image->pixelsPerUnitMultiplier = c.multiplier;
    WidgetDrawList list;
    list.Build(world);
    ASSERT_EQ(list.Items().size(), 1u);
    const auto& triangles = list.Items()[0].triangles;
    ASSERT_EQ(triangles.size(), c.vertices);
    EXPECT_NEAR(triangles[1].position.x - triangles[0].position.x, c.corner, 1e-3f);
  }
}

}  // namespace
}  // namespace qd::test
