/*
 * Checks how a button's own flag and the CanvasGroup above it decide its tint and whether it can
 * be clicked. The fixture nests one button in a panel that carries the group, gives it distinct
 * normal and disabled colours, and counts clicks. A change of state reaches the graphic as a fade
 * over the following frames, so the tests step the world before they read the tint.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/widgets/CanvasGroup.h"

namespace qd::test {
namespace {

void ExpectColor(const Color& actual, const Color& expected, const std::string& label) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << label;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << label;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << label;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << label;
}

class ButtonTest : public WidgetFixture {
 protected:
  ButtonTest() {
    // The panel starts at the canvas origin, so the button's position within it is also its canvas
    // position: x 100..200, y 100..150.
    panel = &MakeRect(CanvasObject(), "Panel", {0, 0}, {540, 960})->GetObject();
    group = panel->AddComponent<CanvasGroup>();
    button = MakeButton(*panel, "Button", {100, 100}, {100, 50}, &clicks);
    button->colors.normalColor = {0.2f, 0.4f, 0.6f, 1};
    button->colors.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
    // Shows the new normal colour at once, so tests do not start in the middle of a fade.
    button->ApplyTintNow();
  }

  Color Shown() const { return button->targetGraphic->GetTint(); }

  Object* panel = nullptr;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, TintFollowsInteractabilityOfTheButtonAndItsGroups) {
  struct Case {
    const char* label;
    bool own;
    bool groupInteractable;
    bool groupEnabled;
    float multiplier;
    Color expected;
    bool clickable;
  };
  // In the multiplier row 0.6 * 2 gives 1.2 and alpha becomes 2: the tint is not clamped to 1.
  const std::vector<Case> cases = {
      {"interactable", true, true, true, 1, {0.2f, 0.4f, 0.6f, 1}, true},
      {"multiplier scales every channel", true, true, true, 2, {0.4f, 0.8f, 1.2f, 2}, true},
      {"own flag off", false, true, true, 1, {0.1f, 0.1f, 0.1f, 0.5f}, false},
      {"group above not interactable", true, false, true, 1, {0.1f, 0.1f, 0.1f, 0.5f}, false},
      {"a disabled group does not count", true, false, false, 1, {0.2f, 0.4f, 0.6f, 1}, true},
  };
  for (const Case& c : cases) {
    button->interactable = c.own;
    group->interactable = c.groupInteractable;
    group->SetEnabled(c.groupEnabled);
    button->colors.colorMultiplier = c.multiplier;
    Step(world, 10);  // past the 0.1 s fade
    ExpectColor(Shown(), c.expected, c.label);
    EXPECT_EQ(button->IsInteractable(), c.clickable) << c.label;

    clicks = 0;
    button->Press();
    // The point is the button's centre. Press and ClickAt each count once, which gives 2 when
    // clickable and 0 when not.
    EXPECT_TRUE(events->ClickAt({150, 125}) == c.clickable) << c.label;
    EXPECT_EQ(clicks, c.clickable ? 2 : 0) << c.label;
    // The cases share one button, and a click leaves it selected; the next case expects the normal
    // or disabled colour.
    events->SetSelected(nullptr);
  }
}

TEST_F(ButtonTest, TintFadesOverRealTimeEvenWhilePaused) {
  Step(world);
  world.time.timeScale = 0;
  button->colors.fadeDuration = 0.1f;
  button->interactable = false;
  // Three frames are 0.05 s of the 0.1 s fade, so red is half way from 0.2 to 0.1, at 0.15.
  Step(world, 3);  // half way through the fade
  ExpectColor(Shown(), Color::Lerp(button->colors.normalColor, button->colors.disabledColor, 0.5f), "half way");
  Step(world, 3);
  ExpectColor(Shown(), button->colors.disabledColor, "done");
}

TEST_F(ButtonTest, DrawColourCombinesColourTintAndGroupAlpha) {
  button->targetGraphic->color = {1, 1, 1, 0.8f};
  group->alpha = 0.5f;
  Step(world);
  // Alpha is the product of all three: 0.8 * 1 * 0.5 = 0.4. White leaves the tint's other channels
  // as they are.
  ExpectColor(button->targetGraphic->GetDrawColor(), {0.2f, 0.4f, 0.6f, 0.4f}, "drawn");
}

}  // namespace
}  // namespace qd::test
