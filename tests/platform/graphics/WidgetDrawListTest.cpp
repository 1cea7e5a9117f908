#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/EngineTypes.h"
#include "platform/core/World.h"
#include "platform/graphics/WidgetDrawList.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Material.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace qd::test {
namespace {

float Area(const std::vector<WidgetDrawList::Vertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// A filled image shows its share of the rect: a bar from the left or the bottom, or a sweep
// clockwise from the bottom, whose eighths are exact.
TEST(WidgetDrawListFillTest, ShowsTheFilledShareOfTheRect) {
  struct Case {
    Image::FillMethod method;
    float amount;
    float share;
  };
  const std::vector<Case> cases{
      {Image::FillMethod::Horizontal, 0.3f, 0.3f},    {Image::FillMethod::Horizontal, 1.5f, 1},
      {Image::FillMethod::Vertical, 0.75f, 0.75f},    {Image::FillMethod::Vertical, 0, 0},
      {Image::FillMethod::Radial360, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 0.25f, 0.25f},
      {Image::FillMethod::Radial360, 0.625f, 0.625f}, {Image::FillMethod::Radial360, 1, 1},
  };
  const Rect rect{10, 20, 80, 40};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " at " << c.amount);
    const auto triangles = WidgetDrawList::FillTriangles(rect, static_cast<int>(c.method), c.amount);
    EXPECT_NEAR(Area(triangles), c.share * rect.width * rect.height, 0.5f);
    for (const auto& v : triangles) {
      EXPECT_GE(v.position.x, rect.x - 1e-3f);
      EXPECT_LE(v.position.x, rect.XMax() + 1e-3f);
      EXPECT_NEAR(v.uv.x, (v.position.x - rect.x) / rect.width, 1e-5f);
    }
  }
  // A bar from the left keeps the left edge; a sweep's first edge points down from the middle.
  const auto bar = WidgetDrawList::FillTriangles(rect, 0, 0.5f);
  for (const auto& v : bar) EXPECT_LE(v.position.x, rect.x + rect.width * 0.5f + 1e-3f);
  const auto sweep = WidgetDrawList::FillTriangles(rect, 4, 0.1f);
  ASSERT_GE(sweep.size(), 3u);
  EXPECT_NEAR(sweep[1].position.x, rect.Center().x, 1e-3f);
  EXPECT_NEAR(sweep[1].position.y, rect.y, 1e-3f);
  EXPECT_LT(sweep[2].position.x, rect.Center().x);  // clockwise from the bottom is to the left
}

class WidgetDrawListTest : public ::testing::Test {
 protected:
  WidgetDrawListTest() {
    RegisterEngineTypes();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->scaleFactor = 2;
  }
  Object* Widget(const std::string& name, Transform* parent) {
    Object* object = world.CreateObject(name, nullptr, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 50};
    return object;
  }

  World world;
  Object* canvas = nullptr;
};

TEST_F(WidgetDrawListTest, ListsWhatShowsInDrawingOrderWithItsDrawColour) {
  Object* panel = Widget("Panel", &canvas->GetTransform());
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->AddComponent<Image>()->color = {1, 0, 0, 1};
  Object* label = Widget("Label", &panel->GetTransform());
  label->AddComponent<Text>()->text = "000042";
  Widget("Empty", &panel->GetTransform())->AddComponent<Text>();  // no text: nothing to draw
  Object* hidden = Widget("Hidden", &canvas->GetTransform());
  hidden->AddComponent<CanvasGroup>()->alpha = 0;
  hidden->AddComponent<Image>();
  Widget("Off", &canvas->GetTransform())->AddComponent<Image>()->GetObject().SetActive(false);

  WidgetDrawList list;
  list.Build(world);
  const auto& items = list.Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NE(items[0].image, nullptr);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_EQ(items[0].rect, panel->GetComponent<Image>()->GetWorldRect());
  EXPECT_FLOAT_EQ(Area(items[0].triangles), 200 * 100);  // 100 x 50 canvas units at 2 pixels each
  ASSERT_NE(items[1].text, nullptr);
  EXPECT_EQ(items[1].text->text, "000042");
  EXPECT_FLOAT_EQ(items[1].pixelsPerUnit, 2);
  EXPECT_FALSE(items[1].worldSpace);
}

// The blur behind an image comes from the material it draws with: its own copy once it has one,
// the shared one before; "_Size" is in canvas units, so the radius grows with the canvas scale.
TEST_F(WidgetDrawListTest, CarriesTheBlurOfTheImagesMaterial) {
  Material shared;
  shared.SetFloat("_Size", 3);
  struct Case {
    const char* name;
    float size;    // on the image's own copy; negative: no copy, the shared material
    Color tint;    // "_Color" on the copy
    float radius;  // [pixels]
    Color expectedTint;
  };
  const Color tint{0.5f, 0.5f, 0.6f, 0.8f};
  const std::vector<Case> cases = {
      {"shared", -1, {}, 6, Color::White()},  // no "_Color": no tint
      {"own copy", 5, tint, 10, tint},
      {"blur off", 0, tint, 0, Color::White()},
  };
  for (const Case& c : cases) {
    Image* image = Widget(c.name, &canvas->GetTransform())->AddComponent<Image>();
    image->material = &shared;
    if (c.size >= 0) {
      image->GetMaterialInstance().SetFloat("_Size", c.size);
      image->GetMaterialInstance().SetColor("_Color", c.tint);
    }
  }
  Object* world3d = world.CreateObject("WorldCanvas");
  world3d->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
  Widget("in the world", &world3d->GetTransform())->AddComponent<Image>()->material = &shared;

  WidgetDrawList list;
  list.Build(world);
  ASSERT_EQ(list.Items().size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& item = list.Items()[i];
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(item.material, item.image->GetMaterialForRendering());
    EXPECT_FLOAT_EQ(item.blurRadius, cases[i].radius);
    EXPECT_EQ(item.blurTint, cases[i].expectedTint);
  }
  EXPECT_EQ(list.Items().back().blurRadius, 0) << "world-space images draw no blur";
}

// The text of the field being edited gets the caret, and is listed even while still empty.
TEST_F(WidgetDrawListTest, MarksTheEditedFieldsTextForTheCaret) {
  Object* field = Widget("Field", &canvas->GetTransform());
  field->AddComponent<Image>();
  auto* input = field->AddComponent<InputField>();
  Object* label = Widget("Text", &field->GetTransform());
  input->textComponent = label->AddComponent<Text>();
  Widget("Other", &canvas->GetTransform())->AddComponent<Text>()->text = "other";
  world.Frame(1.0f / 60);

  auto caretTexts = [&] {
    WidgetDrawList list;
    list.Build(world);
    std::vector<std::string> found;
    for (const auto& item : list.Items())
      if (item.text != nullptr && item.caret) found.push_back(item.text->GetObject().name);
    return found;
  };
  EXPECT_TRUE(caretTexts().empty());
  input->ActivateInputField();
  EXPECT_EQ(caretTexts(), std::vector<std::string>{"Text"});
  input->DeactivateInputField();
  EXPECT_TRUE(caretTexts().empty());
}

}  // namespace
}  // namespace qd::test
