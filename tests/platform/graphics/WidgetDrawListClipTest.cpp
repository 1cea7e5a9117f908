#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/WidgetDrawList.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/WidgetFixture.h"

namespace qd::test {
namespace {

// Two nested masks, Outer (0,0 200x200) and Inner (100,100 200x200 on screen), with images in
// and around them: each item carries the overlap of the masks above it, and one wholly outside
// that overlap is not listed.
TEST(WidgetDrawListClipTest, ItemsCarryTheOverlapOfTheirMasksAndThoseOutsideAreDropped) {
  WidgetScene scene;
  auto image = [&](Object& parent, const std::string& name, Vector2 at, Vector2 size) -> Object& {
    Object& object = scene.MakeRect(parent, name, at, size)->GetObject();
    object.AddComponent<Image>();
    return object;
  };
  Object& outer = image(scene.CanvasObject(), "Outer", {0, 0}, {200, 200});
  outer.AddComponent<RectMask2D>();
  Object& inner = scene.MakeRect(outer, "Inner", {100, 100}, {200, 200})->GetObject();
  inner.AddComponent<RectMask2D>();
  Object& off = scene.MakeRect(scene.CanvasObject(), "Off", {300, 0}, {10, 10})->GetObject();
  off.AddComponent<RectMask2D>()->SetEnabled(false);
  image(scene.CanvasObject(), "Free", {400, 400}, {50, 50});
  image(outer, "InOuter", {10, 10}, {50, 50});
  image(outer, "Straddling", {180, -20}, {40, 40});
  image(outer, "BelowOuter", {0, -60}, {50, 50});
  image(inner, "InBoth", {0, 0}, {50, 50});
  image(inner, "InInnerOnly", {150, 150}, {30, 30});  // 250..280 on screen: Outer ends at 200
  image(off, "UnderOffMask", {20, 20}, {10, 10});

  struct Case {
    std::string name;
    bool listed;
    std::optional<Rect> clip;
  };
  const std::vector<Case> cases{
      {"Outer", true, Rect{0, 0, 200, 200}},  // a mask clips its own graphic too
      {"Free", true, std::nullopt},
      {"InOuter", true, Rect{0, 0, 200, 200}},
      {"Straddling", true, Rect{0, 0, 200, 200}},  // partly inside: listed, cut by the renderer
      {"BelowOuter", false, std::nullopt},
      {"InBoth", true, Rect{100, 100, 100, 100}},
      {"InInnerOnly", false, std::nullopt},
      {"UnderOffMask", true, std::nullopt},
  };
  WidgetDrawList list;
  list.Build(scene.world);
  std::map<std::string, const WidgetDrawList::Item*> byName;
  for (const auto& item : list.Items()) byName[item.image->GetObject().name] = &item;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = byName.find(c.name);
    ASSERT_EQ(found != byName.end(), c.listed);
    if (!c.listed) continue;
    ASSERT_EQ(found->second->clip.has_value(), c.clip.has_value());
    if (c.clip) ExpectRect(*found->second->clip, *c.clip, c.name);
  }
}

}  // namespace
}  // namespace qd::test
