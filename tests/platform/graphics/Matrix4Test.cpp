/*
 * Checks the matrices used for drawing against the engine's own camera and transform code, which
 * serves as the reference. Points are sent through both ways and must land in the same place
 * within a small tolerance. The tests also fix the depth range at -1 to 1 and check that normals
 * survive uneven scaling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/EngineTypes.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/Matrix4.h"

namespace qd::test {
namespace {

class Matrix4Test : public ::testing::Test {
 protected:
  // The body runs after world has been constructed but before any test adds a Camera, which needs
  // its type registered.
  Matrix4Test() { RegisterEngineTypes(); }
  World world;
};

// The renderer draws with these matrices and the game places widgets and picks with the camera:
// both must put a point on the same pixel.
TEST_F(Matrix4Test, ViewAndProjectionPutPointsWhereTheCameraSaysTheyShow) {
  struct Case {
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    Vector3 point;
  };
  const std::vector<Case> cases{
      {{0, 10, -8}, {50, 0, 0}, false, {0, 0, 0}},    {{0, 10, -8}, {50, 0, 0}, false, {3, 1, 4}},
      {{2, 3, 4}, {10, 200, 30}, false, {-1, 2, -5}}, {{0, 0, 0}, {0, 0, 0}, true, {4, -2, 9}},
      {{5, 5, 5}, {90, 0, 0}, true, {6, 0, 4}},
  };
  Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera at " << c.position.x << "," << c.position.y << "," << c.position.z);
    camera->GetTransform().SetPosition(c.position);
    camera->GetTransform().SetEulerAngles(c.euler);
    camera->orthographic = c.orthographic;
    const Vector3 expected = camera->WorldToScreenPoint(c.point);
    // A point behind the near plane has no sensible place on the screen, so a badly chosen case
    // stops here.
    ASSERT_GT(expected.z, camera->nearClipPlane);
    // The product works from right to left: View takes the point into camera space, then
    // Projection takes it to the -1 to 1 range.
    const Vector3 ndc = (Matrix4::Projection(*camera) * Matrix4::View(*camera)).TransformPoint(c.point);
    // Maps -1..1 to pixels: -1 gives 0, 0 gives half the width and 1 the full width. The tolerance
    // is a twentieth of a pixel.
    EXPECT_NEAR((ndc.x + 1) * 0.5f * static_cast<float>(world.screen.width), expected.x, 0.05f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * static_cast<float>(world.screen.height), expected.y, 0.05f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
  }
}

TEST_F(Matrix4Test, DepthRunsFromMinusOneOnTheNearPlaneToOneOnTheFarPlane) {
  Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 80;
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    const Matrix4 projection = Matrix4::Projection(*camera);
    // Camera space looks along positive z, so the distance to the plane is passed as it is,
    // without a minus sign.
    EXPECT_NEAR(projection.TransformPoint({0, 0, 0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(projection.TransformPoint({0, 0, 80}).z, 1, 1e-4f);
  }
}

TEST_F(Matrix4Test, ObjectToWorldMovesPointsAsTheTransformDoes) {
  Object* parent = world.CreateObject("Parent");
  parent->GetTransform().localPosition = {1, 2, 3};
  parent->GetTransform().SetLocalEulerAngles({0, 30, 0});
  // Uneven scale above a rotated child skews it, which no single position, rotation and scale can
  // express. The matrix must therefore combine the whole chain of parents.
  parent->GetTransform().localScale = {2, 1, 0.5f};
  Object* child = world.CreateObject("Child", nullptr, &parent->GetTransform());
  child->GetTransform().localPosition = {0, 1, 2};
  child->GetTransform().SetLocalEulerAngles({45, 0, 20});
  child->GetTransform().localScale = {1, 3, 1};
  const Matrix4 toWorld = Matrix4::ObjectToWorld(child->GetTransform());
  for (const Vector3& p : std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}}) {
    const Vector3 expected = child->GetTransform().TransformPoint(p);
    const Vector3 got = toWorld.TransformPoint(p);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
  }
}

TEST_F(Matrix4Test, NormalsStayPerpendicularToTheirSurfaceUnderUnevenScale) {
  const Matrix4 model = Matrix4::TRS({1, 2, 3}, Quaternion::Euler(20, 40, 0), {3, 1, 0.25f});
  const Vector3 normal = Vector3{1, 1, 0}.Normalized();
  const Vector3 along = Vector3{1, -1, 0};  // lies in the surface
  // Leaving rotation aside, scale (3, 1) turns the direction (1, -1) into (3, -1). Scaling the
  // normal (1, 1) the same way gives (3, 1) and a dot product of 8, while the inverse scale gives
  // (1/3, 1) and 1 - 1 = 0.
  const float dot = Vector3::Dot(model.NormalMatrix().TransformVector(normal), model.TransformVector(along));
  EXPECT_NEAR(dot, 0, 1e-4f);
}

}  // namespace
}  // namespace qd::test
