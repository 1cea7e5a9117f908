/*
 * Checks the camera's mapping between world points and screen pixels in both directions, for
 * perspective and orthographic views, and the choice of a world's main camera. Screen points carry
 * pixels in x and y, counted from the lower left, and the depth in front of the camera in z. The
 * fixture fixes the screen size, and Place moves the camera and picks its projection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/Recorder.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"

namespace qd::test {
namespace {

// A portrait screen with an aspect of 540 / 960 = 0.5625, so mixing up width and height shows in
// the results.
constexpr float width = 540;
constexpr float height = 960;

struct View {
  Vector3 position;
  Vector3 euler;  // [degrees]
  bool orthographic;
};

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    world.screen.width = static_cast<int>(width);
    world.screen.height = static_cast<int>(height);
    camera = world.CreateObject("Camera")->AddComponent<Camera>();
  }
  void Place(const View& view) {
    camera->GetTransform().SetPosition(view.position);
    camera->GetTransform().SetEulerAngles(view.euler);
    camera->orthographic = view.orthographic;
  }

  World world;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, FrustumCornersLandOnTheScreenCorners) {
  struct Case {
    bool orthographic;
    Vector3 local;  // in front of a camera at the origin looking along +z
    Vector2 pixels;
  };
  const float tanHalf = std::tan(30 * MathUtil::Deg2Rad);  // 60 degrees of vertical view
  const float aspect = width / height;
  // In perspective the visible half height grows with depth: at depth 4 it is 4 * 0.577 = 2.31,
  // and the half width is 0.5625 times that. In orthographic view it stays 5 at depth 1 and at
  // depth 50, with a half width of 2.81. The cases rely on the camera's default view angle and
  // size.
  const std::vector<Case> cases{
      {false, {0, 0, 7}, {width / 2, height / 2}},
      {false, {4 * tanHalf * aspect, 4 * tanHalf, 4}, {width, height}},
      {false, {-2 * tanHalf * aspect, -2 * tanHalf, 2}, {0, 0}},
      {true, {5 * aspect, 5, 1}, {width, height}},
      {true, {-5 * aspect, 0, 50}, {0, height / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.local.x << ", " << c.local.y << ", " << c.local.z);
    camera->orthographic = c.orthographic;
    const Vector3 s = camera->WorldToScreenPoint(c.local);
    EXPECT_NEAR(s.x, c.pixels.x, 1e-2f);
    EXPECT_NEAR(s.y, c.pixels.y, 1e-2f);
    EXPECT_NEAR(s.z, c.local.z, 1e-5f);
  }
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
  const std::vector<View> views{
      {{0, 0, 0}, {0, 0, 0}, false},   {{0, 10, -8}, {50, 0, 0}, false}, {{3, 2, 1}, {20, 135, 10}, false},
      {{0, 10, -8}, {50, 0, 0}, true}, {{-4, 1, 6}, {0, 270, 30}, true},
  };
  const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 2}, {-3, 0.5f, 5}, {2, -1, 12}};
  for (size_t v = 0; v < views.size(); ++v) {
    Place(views[v]);
    for (const Vector3& p : points) {
      SCOPED_TRACE(testing::Message() << "view " << v << ", point " << p.x << ", " << p.y << ", " << p.z);
      const Vector3 s = camera->WorldToScreenPoint(p);
      // In the first view the camera sits on the point (0, 0, 0) itself, so its depth is 0 and it
      // is skipped here.
      if (s.z <= camera->nearClipPlane) continue;  // behind the camera: no ray reaches it
      // Only the pixel goes in and the depth is dropped, so the ray has to find the point's line
      // of sight again from x and y.
      const Camera::Ray ray = camera->ScreenPointToRay({s.x, s.y});
      EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
      // The ray starts on the near plane and passes through the point.
      EXPECT_NEAR(camera->WorldToScreenPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);
      // The direction has length 1, so this dot product is the distance along the ray to the spot
      // nearest p. If the ray really passes through p, GetPoint of that distance gives p back.
      const float along = Vector3::Dot(p - ray.origin, ray.direction);
      EXPECT_GT(along, 0);
      EXPECT_LT(Vector3::Distance(ray.GetPoint(along), p), 1e-3f);
    }
  }
}

TEST_F(CameraTest, OrthographicRaysAreParallelToTheView) {
  Place({{0, 10, -8}, {50, 0, 0}, true});
  const Vector3 forward = camera->GetTransform().Forward();
  // Two opposite corners and an inner pixel: in perspective their directions would spread apart,
  // here they must equal the camera's forward.
  for (Vector2 pixels : {Vector2{0, 0}, Vector2{width, height}, Vector2{100, 700}})
    EXPECT_LT(Vector3::Angle(camera->ScreenPointToRay(pixels).direction, forward), 1e-2f);
}

TEST(CameraMain, PrefersAMarkedLiveCameraElseTheFirstLiveOne) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera* off = world.CreateObject("Off")->AddComponent<Camera>();
  off->SetEnabled(false);
  Object* hiddenObject = world.CreateObject("Hidden");
  Camera* hidden = hiddenObject->AddComponent<Camera>();
  hidden->isMain = true;
  hiddenObject->SetActive(false);
  // Neither camera counts yet: one is disabled, and the other is marked as main but sits on an
  // inactive object.
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera* first = world.CreateObject("First")->AddComponent<Camera>();
  Camera* marked = world.CreateObject("Marked")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), first);
  marked->isMain = true;
  EXPECT_EQ(Camera::Main(world), marked);
  // A mark on a disabled camera no longer counts, so the choice falls back to the first live one.
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), first);
}

}  // namespace
}  // namespace qd::test
