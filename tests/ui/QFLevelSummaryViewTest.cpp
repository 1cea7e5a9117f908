/*
 * Checks the screen shown after a level: the star rating by share of right answers, then the
 * figures counting up before the continue button starts to pulse. The second test builds a small
 * screen by hand and advances it in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/RegisterGameTypes.h"
#include "platform/EngineTypes.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/QFLevelSummaryView.h"

namespace qd::test {
namespace {

// 2 of 3 (0.667) earns two stars and 3 of 5 (0.6) only one, so the limit lies between them. No
// questions asked counts as a full score, and no right answers still gives one star.
TEST(QFLevelSummaryViewTest, StarsFollowTheShareOfRightAnswers) {
  struct Case {
    int32_t right, asked, stars;
  };
  const std::vector<Case> cases{{5, 5, 3}, {0, 0, 3}, {4, 6, 2}, {2, 3, 2}, {3, 5, 1}, {1, 3, 1}, {0, 4, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(QFLevelSummaryView::StarsFor(c.right, c.asked), c.stars) << c.right << " of " << c.asked;
}

// The figures rise from zero and land exactly on what the controller wrote, then CONTINUE pulses.
TEST(QFLevelSummaryViewTest, FiguresCountUpToTheirValuesAndThenContinuePulses) {
  RegisterEngineTypes();
  RegisterGameTypes();
  World world;
  Object* screen = world.CreateObject("LevelComplete");
  // The screen is off while it is filled, so the view has its figures, button and stars by the
  // time it is shown.
  screen->SetActive(false);
  auto* view = screen->AddComponent<QFLevelSummaryView>();
  std::vector<Text*> labels;
  for (const char* name : {"Answers", "Kills"}) {
    Text* label = world.CreateObject(name, nullptr, &screen->GetTransform())->AddComponent<Text>();
    view->figures.emplace_back(label);
    labels.push_back(label);
  }
  Object* button = world.CreateObject("Continue", nullptr, &screen->GetTransform());
  view->continueButton = button;
  for (int i = 0; i < 3; ++i)
    view->stars.emplace_back(world.CreateObject("Star", nullptr, &screen->GetTransform())->AddComponent<Image>());

  screen->SetActive(true);
  labels[0]->text = "0012";  // what the controller writes right after showing the screen
  labels[1]->text = "0007";
  // Twelve frames are 0.2 s, early enough for the figure to be between zero and its target.
  for (int i = 0; i < 12; ++i) world.Frame(1.0f / 60);
  const std::string midway = labels[0]->text;
  EXPECT_NE(midway, "0012");
  EXPECT_NE(midway, "0000");
  EXPECT_FALSE(view->Finished());
  EXPECT_EQ(button->GetTransform().localScale.x, 1);
  for (int i = 0; i < 180; ++i) world.Frame(1.0f / 60);
  EXPECT_EQ(labels[0]->text, "0012");
  EXPECT_EQ(labels[1]->text, "0007");
  EXPECT_TRUE(view->Finished());
  // Without a game controller nothing was asked: all three stars.
  for (const Ref<Image>& star : view->stars) EXPECT_GT(star.Get()->color.g, 0.7f);
  // Both start outside the expected range, so the first sample replaces them. The 60 frames must
  // contain a dip below 0.97 as well as a rise above 1.03.
  float smallest = 2, largest = 0;
  for (int i = 0; i < 60; ++i) {
    world.Frame(1.0f / 60);
    smallest = std::min(smallest, button->GetTransform().localScale.x);
    largest = std::max(largest, button->GetTransform().localScale.x);
  }
  EXPECT_LT(smallest, 0.97f);
  EXPECT_GT(largest, 1.03f);
}

}  // namespace
}  // namespace qd::test
