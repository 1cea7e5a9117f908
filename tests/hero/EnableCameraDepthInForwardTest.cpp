/*
 * Checks that the component turns on the depth texture for a camera that requests none, leaves
 * other requests as they are, and touches only a camera on its own object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/Recorder.h"
#include "hero/EnableCameraDepthInForward.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"

namespace qd::test {
namespace {

using Mode = Camera::DepthTextureMode;

TEST(EnableCameraDepthInForward, AsksForDepthOnlyWhenTheCameraAsksForNothing) {
  struct Case {
    Mode before;
    Mode after;
  };
  const std::vector<Case> cases{
      {Mode::None, Mode::Depth},
      {Mode::Depth, Mode::Depth},
      {Mode::DepthNormals, Mode::DepthNormals},
      {static_cast<Mode>(3), static_cast<Mode>(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    // A new world per case, so no camera or component carries over.
    World world;
    Object* object = world.CreateObject("Camera");
    Camera* camera = object->AddComponent<Camera>();
    // Set before the component is added, so the component finds this mode when it first runs.
    camera->depthTextureMode = c.before;
    object->AddComponent<EnableCameraDepthInForward>();
    Step(world);
    EXPECT_EQ(camera->depthTextureMode, c.after);
  }
}

TEST(EnableCameraDepthInForward, LeavesOtherObjectsCamerasAlone) {
  World world;
  Camera* elsewhere = world.CreateObject("Camera")->AddComponent<Camera>();
  // No camera sits beside this component; it must not fall back on the one elsewhere in the world.
  world.CreateObject("NoCamera")->AddComponent<EnableCameraDepthInForward>();
  Step(world);
  EXPECT_EQ(elsewhere->depthTextureMode, Mode::None);
}

}  // namespace
}  // namespace qd::test
