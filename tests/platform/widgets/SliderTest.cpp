/*
 * Checks a Slider's value from both sides: set by code, where it is clamped, rounded and reported
 * to listeners, and set by the pointer, which goes through queued input and a Step for each event.
 * The fixture's listener records the reported values in `notified`, so a test can tell a real
 * change from a call that changed nothing. With two whole-number stops the slider acts as a
 * switch, and a tap means something else than a drag.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/widgets/Slider.h"

namespace qd::test {
namespace {

class SliderTest : public WidgetFixture {
 protected:
  SliderTest() {
    Object& object = MakeRect(CanvasObject(), "Slider", {100, 100}, {200, 20})->GetObject();
    object.AddComponent<Image>();
    slider = object.AddComponent<Slider>();
    // The fill has no size of its own, so its anchors alone decide how much of the slider it
    // covers.
    slider->fillRect = MakeRect(object, "Fill", {0, 0}, {0, 0});
    slider->onValueChanged.AddListener([this](const OpArg& value) { notified.push_back(std::get<float>(value)); });
  }

  Slider* slider = nullptr;
  std::vector<float> notified;
};

TEST_F(SliderTest, ValueStaysInRangeAndNotifiesOnlyRealChanges) {
  struct Case {
    const char* label;
    float min, max;
    bool whole;
    float start;  // set without notice first
    float set;
    float expected;
    bool notifies;
  };
  // Whether a case notifies depends on the value after clamping and rounding, not on the one
  // passed in: 5 clamps to 1, which is no change when the slider is already at 1.
  const std::vector<Case> cases = {
      {"inside the range", 0, 1, false, 0, 0.25f, 0.25f, true},
      {"above the range clamps", 0, 1, false, 0, 5, 1, true},
      {"clamped to the value it had", 0, 1, false, 1, 5, 1, false},
      {"below the range clamped to the value it had", 0, 1, false, 0, -3, 0, false},
      {"the same value", 2, 8, false, 4, 4, 4, false},
      {"whole numbers round halves to even (2.5)", 0, 10, true, 0, 2.5f, 2, true},
      {"whole numbers round halves to even (3.5)", 0, 10, true, 0, 3.5f, 4, true},
      {"whole numbers rounding back to the value it had", 0, 10, true, 3, 3.2f, 3, false},
      {"not a number goes to the minimum", 1, 2, false, 2, std::nanf(""), 1, true},
  };
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetValueWithoutNotify(c.start);
    // Changing the range can move the value left by the previous case and notify, so the record is
    // emptied only after the setup.
    notified.clear();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.expected) << c.label;
    EXPECT_EQ(notified, c.notifies ? std::vector<float>{c.expected} : std::vector<float>{}) << c.label;
  }
}

// The two limits may be set in either order and cross for a while; the range is then taken from
// the smaller to the larger.
TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
  slider->SetMaxValue(10);
  slider->SetValue(8);
  notified.clear();
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->GetValue(), 5);
  slider->SetMinValue(6);  // min above max still makes the range [5, 6]
  EXPECT_FLOAT_EQ(slider->GetValue(), 5);
  // The limits are now 6 and 2, a range of [2, 6], so 5 stays and nothing is reported. Only the
  // next call pushes it down to 3.
  slider->SetMaxValue(2);
  slider->SetMinValue(3);  // range [2, 3]
  EXPECT_FLOAT_EQ(slider->GetValue(), 3);
  EXPECT_EQ(notified, (std::vector<float>{5, 3}));
}

// The value is the pointer's share of the width times the range: (150 - 100) / 200 * 4 = 1.
TEST_F(SliderTest, PressingAndDraggingSetTheValueAndMoveTheFill) {
  slider->SetMaxValue(4);
  // The slider spans x 100..300 on screen.
  world.input.QueuePointer(PointerAction::Down, {150, 110});
  Step(world);
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
  world.input.QueuePointer(PointerAction::Move, {400, 110});  // past the end
  Step(world);
  EXPECT_FLOAT_EQ(slider->GetValue(), 4);
  // The release is at a new place with no move before it, so the release itself has to set the
  // value: 150 / 200 * 4 = 3.
  world.input.QueuePointer(PointerAction::Up, {250, 110});
  Step(world);
  EXPECT_FLOAT_EQ(slider->GetValue(), 3);
  EXPECT_EQ(notified, (std::vector<float>{1, 4, 3}));
  // The fill's right anchor is the value's share of the range, 3 / 4.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0);

  slider->interactable = false;
  Tap({120, 110}, {120, 110});
  EXPECT_FLOAT_EQ(slider->GetValue(), 3);
}

// Two whole-number stops make a switch: a tap anywhere on it flips it, also in the middle of an
// "off" switch, and a drag still sets it from the pointer.
TEST_F(SliderTest, ASwitchFlipsAtATapAnywhereAndFollowsADrag) {
  slider->SetWholeNumbers(true);
  ASSERT_TRUE(slider->IsSwitch());
  // By position alone the middle would be 0.5, which rounds to 0 and would leave the switch off; x
  // 110 would give 0 as well. Both must flip it on.
  for (const Vector2 at : {Vector2{200, 110}, Vector2{110, 110}, Vector2{290, 110}}) {
    SCOPED_TRACE(at.x);
    slider->SetValueWithoutNotify(0);
    Tap(at, at);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1);
    Tap(at, at);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0);
  }
  notified.clear();
  // The loop left the switch off. Pressing at x 110 reports nothing, the move to 290 turns it on,
  // and the release must not flip it back as a tap would.
  world.input.QueuePointer(PointerAction::Down, {110, 110});
  Step(world);
  world.input.QueuePointer(PointerAction::Move, {290, 110});
  Step(world);
  world.input.QueuePointer(PointerAction::Up, {290, 110});
  Step(world);
  EXPECT_EQ(notified, std::vector<float>{1}) << "a drag to the far end turns it on once";

  slider->interactable = false;
  Tap({200, 110}, {200, 110});
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
}

}  // namespace
}  // namespace qd::test
