#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/Recorder.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

namespace qd::test {

// Within a thousandth of a canvas unit, side by side.
inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// A 540x960 screen with one overlay canvas and an event system.
class WidgetScene {
 public:
  WidgetScene() {
    world.screen.width = 540;
    world.screen.height = 960;
    events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
    canvas = MakeCanvas("Canvas");
  }

  Canvas* MakeCanvas(std::string name, int sortingOrder = 0) {
    auto* c = world.CreateObject(std::move(name))->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  // A rect under `parent` with its anchors at one point (bottom left by default) and pivot
  // at its lower left, so `position` is its lower left corner in canvas units.
  RectTransform* MakeRect(Object& parent, std::string name, Vector2 position, Vector2 size) {
    Object* object = world.CreateObject(std::move(name), nullptr, &parent.GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::Zero();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  // An image with a button on it that counts its clicks.
  Button* MakeButton(Object& parent, std::string name, Vector2 position, Vector2 size, int* clicks) {
    Object& object = MakeRect(parent, std::move(name), position, size)->GetObject();
    object.AddComponent<Image>();
    auto* button = object.AddComponent<Button>();
    button->onClick.AddListener([clicks](const OpArg&) { ++*clicks; });
    return button;
  }

  Object& CanvasObject() { return canvas->GetObject(); }

  void Tap(Vector2 down, Vector2 up) {
    world.input.QueuePointer(PointerAction::Down, down);
    Step(world);
    world.input.QueuePointer(PointerAction::Move, up);
    Step(world);
    world.input.QueuePointer(PointerAction::Up, up);
    Step(world);
  }

  World world;
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
};

class WidgetFixture : public ::testing::Test, public WidgetScene {};

}  // namespace qd::test
