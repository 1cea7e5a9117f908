#include <gtest/gtest.h>

#include <vector>

#include "flow/RegisterGameTypes.h"
#include "common/Recorder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Material.h"
#include "ui/BlurFade.h"

namespace qd::test {
namespace {

// An image whose shared material is also drawn by other images, with a blur on it. Nothing has
// run yet: the first Step runs the blur's start-up and the first step of its fade-in.
class BlurFadeTest : public ::testing::Test {
 protected:
  static constexpr Color tint{0.2f, 0.4f, 0.6f, 0.8f};

  BlurFadeTest() {
    static const bool registered = [] {
      RegisterGameTypes();
      return true;
    }();
    (void)registered;
    shared.SetFloat("_Size", 1.5f);
    shared.SetColor("_Color", Color::Red());
    Object* object = world.CreateObject("Blur");
    image = object->AddComponent<Image>();
    image->material = &shared;
    blur = object->AddComponent<BlurFade>();
    blur->strength = 5;
    blur->fadeLength = 2;
    blur->tint = tint;
  }

  Material& Own() const { return image->GetMaterialInstance(); }
  void ExpectLook(float size, Color color) const {
    EXPECT_FLOAT_EQ(Own().GetFloat("_Size"), size);
    const Color actual = Own().GetColor("_Color");
    EXPECT_FLOAT_EQ(actual.r, color.r);
    EXPECT_FLOAT_EQ(actual.g, color.g);
    EXPECT_FLOAT_EQ(actual.b, color.b);
    EXPECT_FLOAT_EQ(actual.a, color.a);
  }
  void ExpectSharedUntouched() const {
    EXPECT_FLOAT_EQ(shared.GetFloat("_Size"), 1.5f);
    EXPECT_EQ(shared.GetColor("_Color"), Color::Red());
  }
  SequenceHandle StartFadeOut() { return blur->StartSequence(blur->FadeOut(), "FadeOut"); }

  World world;
  Material shared;
  Image* image = nullptr;
  BlurFade* blur = nullptr;
};

TEST_F(BlurFadeTest, FadeInGlidesOnTheImagesOwnMaterialThenSnaps) {
  // Each 1/60 s frame closes 3 / 60 / 2 = 2.5 % of the gap, starting from no blur and no tint.
  Step(world);
  ExpectLook(5 * 0.025f, Color::Lerp(Color::White(), tint, 0.025f));
  EXPECT_EQ(image->GetMaterialForRendering(), &Own());
  ExpectSharedUntouched();

  Step(world, 100);  // still gliding, most of the way there
  EXPECT_GT(Own().GetFloat("_Size"), 0.9f * 5);
  EXPECT_LT(Own().GetFloat("_Size"), 5);

  Step(world, 25);  // the 2 s are over: exact end values
  ExpectLook(5, tint);
  ExpectSharedUntouched();

  const SequenceHandle fadeOut = StartFadeOut();
  Step(world, 125);
  EXPECT_FALSE(fadeOut.IsRunning());
  ExpectLook(0, Color::White());
  ExpectSharedUntouched();
}

TEST_F(BlurFadeTest, FadesStandStillAtTimeScaleZero) {
  world.time.timeScale = 0;
  Step(world, 300);
  ExpectLook(0, Color::White());

  // The fade kept its whole length: it picks up as if this were its first frame.
  world.time.timeScale = 1;
  Step(world);
  ExpectLook(5 * 0.025f, Color::Lerp(Color::White(), tint, 0.025f));
  Step(world, 125);
  ExpectLook(5, tint);

  world.time.timeScale = 0;
  Step(world);  // its first step runs at once, on the frame time of the frame it starts in
  const SequenceHandle fadeOut = StartFadeOut();
  Step(world, 300);
  EXPECT_TRUE(fadeOut.IsRunning());
  ExpectLook(5, tint);
  ExpectSharedUntouched();
}

class BlurFadeNoLengthTest : public BlurFadeTest, public ::testing::WithParamInterface<float> {};

TEST_P(BlurFadeNoLengthTest, SnapsStraightToTheEndValues) {
  blur->fadeLength = GetParam();
  Step(world);  // start-up and its fade-in
  ExpectLook(5, tint);

  // Even with time frozen, the fade ends inside the call that starts it.
  world.time.timeScale = 0;
  EXPECT_FALSE(StartFadeOut().IsRunning());
  ExpectLook(0, Color::White());
  EXPECT_FALSE(blur->StartSequence(blur->FadeIn(), "FadeIn").IsRunning());
  ExpectLook(5, tint);
  ExpectSharedUntouched();
}

INSTANTIATE_TEST_SUITE_P(ZeroOrLess, BlurFadeNoLengthTest, ::testing::Values(0.0f, -1.0f));

}  // namespace
}  // namespace qd::test
