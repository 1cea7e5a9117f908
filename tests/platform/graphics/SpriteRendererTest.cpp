/*
 * Checks what the world draw list makes of sprite renderers: the model matrix that turns and
 * places each picture, the drawing order, and which sprites are listed. Look() poses the camera,
 * Sprite() adds a picture, and Build() runs the list for that camera, so the pose must be set
 * before building. The last test needs no list: it lets an animator change a sprite's colour and
 * reads the component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/Recorder.h"
#include "platform/EngineTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldDrawList.h"

namespace qd::test {
namespace {

// Within a thousandth, component by component: billboard axes come from normalised vectors.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class SpriteRendererTest : public ::testing::Test {
 protected:
  SpriteRendererTest() {
    RegisterEngineTypes();
    eye = world.CreateObject("Eye");
    camera = eye->AddComponent<Camera>();
  }

  SpriteRenderer* Sprite(const std::string& name, const Vector3& at) {
    Object* object = world.CreateObject(name);
    object->GetTransform().localPosition = at;
    return object->AddComponent<SpriteRenderer>();
  }
  void Look(const Vector3& from, const Vector3& euler, bool orthographic = false) {
    eye->GetTransform().localPosition = from;
    eye->GetTransform().SetLocalEulerAngles(euler);
    camera->orthographic = orthographic;
  }
  // The result refers to the fixture's own list, so the next Build() changes what an earlier
  // caller still holds. The camera is passed because both facing and depth depend on it.
  const std::vector<WorldDrawList::SpriteItem>& Build() {
    list.Build(world, camera);
    return list.Sprites();
  }

  World world;
  Object* eye = nullptr;
  Camera* camera = nullptr;
  WorldDrawList list;
};

// Which way the picture turns: its right (u), up (v) and normal axes in world space.
TEST_F(SpriteRendererTest, FacesTheCameraUprightOrInItsViewPlaneOrLiesOnTheGround) {
  const float s = 0.70711f;
  struct Case {
    const char* what;
    Vector3 eyeAt, eyeEuler;
    bool orthographic;
    SpriteRenderer::Facing facing;
    Vector3 spriteAt, right, up, normal;
  };
  // Upright normals point at the eye with the height left out. For the sprite at (4, 0, 0) and the
  // eye at (0, 2, -4) the offset is (-4, 2, -4), flattened to (-4, 0, -4) and normalised to (-s,
  // 0, -s). Straight above, the flattened offset is zero, so the normal is taken against the
  // camera's up, (0, 0, 1), instead. Full facing keeps the tilt: a view pitched down 45 degrees
  // runs along (0, -s, s), and the normal is its reverse.
  const std::vector<Case> cases{
      {"camera behind and above: stands upright, faces it",
       {0, 5, -10},
       {25, 0, 0},
       false,
       SpriteRenderer::Facing::Upright,
       {0, 0, 0},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, -1}},
      {"camera to the east: turns about up",
       {10, 3, 0},
       {0, -90, 0},
       false,
       SpriteRenderer::Facing::Upright,
       {0, 0, 0},
       {0, 0, 1},
       {0, 1, 0},
       {1, 0, 0}},
      {"off to the side: faces the camera's place, not its view",
       {0, 2, -4},
       {0, 0, 0},
       false,
       SpriteRenderer::Facing::Upright,
       {4, 0, 0},
       {s, 0, -s},
       {0, 1, 0},
       {-s, 0, -s}},
      {"orthographic: faces against the view",
       {0, 2, -4},
       {0, 0, 0},
       true,
       SpriteRenderer::Facing::Upright,
       {4, 0, 0},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, -1}},
      {"camera straight above: still upright, top towards the camera's up",
       {0, 10, 0},
       {90, 0, 0},
       false,
       SpriteRenderer::Facing::Upright,
       {0, 0, 0},
       {1, 0, 0},
       {0, 1, 0},
       {0, 0, -1}},
      {"full facing lies in the tilted view plane",
       {0, 5, -5},
       {45, 0, 0},
       false,
       SpriteRenderer::Facing::Full,
       {0, 0, 0},
       {1, 0, 0},
       {0, s, s},
       {0, s, -s}},
      {"ground facing lies flat whatever the camera",
       {10, 3, 0},
       {30, -90, 0},
       false,
       SpriteRenderer::Facing::Ground,
       {0, 0, 0},
       {1, 0, 0},
       {0, 0, 1},
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Look(c.eyeAt, c.eyeEuler, c.orthographic);
    SpriteRenderer* sprite = Sprite("Hero", c.spriteAt);
    sprite->facing = c.facing;
    const auto& items = Build();
    ASSERT_EQ(items.size(), 1u);
    const Matrix4& model = items[0].model;
    // TransformVector leaves out the translation, so only the turned axes are compared. They are
    // expected at unit length, which is why this test leaves size and scale alone.
    ExpectNear(model.TransformVector({1, 0, 0}), c.right, "right");
    ExpectNear(model.TransformVector({0, 1, 0}), c.up, "up");
    ExpectNear(model.TransformVector({0, 0, 1}), c.normal, "normal");
    // Remove the sprite and run a frame before the next case, which asserts that its own sprite is
    // the only item.
    world.Destroy(&sprite->GetObject());
    world.Frame(1.0f / 60);
  }
}

// Where the picture's corners land for an orthographic camera looking along +z (right is +x).
TEST_F(SpriteRendererTest, SizePivotScaleAndFlipPlaceTheCorners) {
  struct Case {
    const char* what;
    Vector2 size, pivot;
    Vector3 scale;
    bool flipX;
    Vector3 bottomLeftUv, topRightUv;  // where uv (0, 0) and (1, 1) land, the object at (2, 0, 5)
  };
  // The pivot is the point of the picture that sits on the object, measured in fractions of the
  // size. With size 1 x 1, pivot (0.5, 0) and scale (2, 3), the picture is 2 wide and 3 high and
  // spans x 1 to 3 and y 0 to 3 around x 2. Flipping swaps left and right within the same
  // rectangle: x still covers 2 to 3, but u 0 now lands on 3.
  const std::vector<Case> cases{
      {"default pivot: stands on its point", {1.5f, 2}, {0.5f, 0}, {1, 1, 1}, false, {1.25f, 0, 5}, {2.75f, 2, 5}},
      {"centre pivot", {1, 1}, {0.5f, 0.5f}, {1, 1, 1}, false, {1.5f, -0.5f, 5}, {2.5f, 0.5f, 5}},
      {"object scale stretches the size", {1, 1}, {0.5f, 0}, {2, 3, 1}, false, {1, 0, 5}, {3, 3, 5}},
      {"corner pivot", {1, 2}, {0, 0}, {1, 1, 1}, false, {2, 0, 5}, {3, 2, 5}},
      {"flipped: the picture's left is on the right", {1, 2}, {0, 0}, {1, 1, 1}, true, {3, 0, 5}, {2, 2, 5}},
  };
  Look({0, 0, 0}, {0, 0, 0}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteRenderer* sprite = Sprite("Slime", {2, 0, 5});
    sprite->size = c.size;
    sprite->pivot = c.pivot;
    sprite->flipX = c.flipX;
    sprite->GetObject().GetTransform().localScale = c.scale;
    // Turning the object changes nothing: the camera decides the facing.
    sprite->GetObject().GetTransform().SetLocalEulerAngles({0, 70, 20});
    const auto& items = Build();
    ASSERT_EQ(items.size(), 1u);
    ExpectNear(items[0].model.TransformPoint({0, 0, 0}), c.bottomLeftUv, "uv 0,0");
    ExpectNear(items[0].model.TransformPoint({1, 1, 0}), c.topRightUv, "uv 1,1");
    world.Destroy(&sprite->GetObject());
    world.Frame(1.0f / 60);
  }
}

// Blending needs the farthest first; what cannot show is left out, and shapes stay in their list.
TEST_F(SpriteRendererTest, SpritesComeFarthestFirstAndHiddenOnesAreLeftOut) {
  Look({0, 1, 0}, {0, 0, 0});
  Sprite("Near", {0, 0, 2});
  Sprite("Far", {1, 0, 9});
  Sprite("MiddleA", {-1, 0, 5});
  Sprite("MiddleB", {3, 0, 5});
  // Three ways of not showing: disabled, fully transparent, and zero width. All stand at z 4, so
  // one listed by mistake would appear as depth 4 between the 5s and the 2.
  Sprite("Disabled", {0, 0, 4})->SetEnabled(false);
  Sprite("Clear", {0, 0, 4})->color.a = 0;
  Sprite("Flat", {0, 0, 4})->size = {0, 1};
  // Being behind the camera is no reason to be left out: this one is listed last, with depth -3.
  Sprite("Behind", {0, 0, -3});
  // Shadows lie under what stands on them: drawn before every standing picture, however near.
  Sprite("NearShadow", {7, 0, 1})->facing = SpriteRenderer::Facing::Ground;
  Sprite("FarShadow", {8, 0, 6})->facing = SpriteRenderer::Facing::Ground;
  world.CreateObject("Rock")->AddComponent<MeshRenderer>();
  const auto& items = Build();
  std::vector<float> depths, xs;
  for (const auto& item : items) {
    // A standing picture's middle is at the object's own z, but a ground one extends along +z from
    // its pivot, so the shadows at z 6 and 1 get depths 6.5 and 1.5.
    depths.push_back(item.depth);
    // The middle of the bottom edge is the default pivot, so this x is the object's own and tells
    // which sprite the item belongs to.
    xs.push_back(item.model.TransformPoint({0.5f, 0, 0}).x);
  }
  // Depth is along the view to the picture's middle; equal depths keep creation order.
  EXPECT_EQ(depths, (std::vector<float>{6.5f, 1.5f, 9, 5, 5, 2, -3}));
  EXPECT_EQ(xs, (std::vector<float>{8, 7, 1, -1, 3, 0, 0}));
  EXPECT_EQ(list.Items().size(), 1u);
}

// The characters' animators flash and fade their sprite body's tint.
TEST_F(SpriteRendererTest, ColourCurvesTintASpriteBody) {
  Object* root = world.CreateObject("Monster");
  Object* body = world.CreateObject("Body", nullptr, &root->GetTransform());
  SpriteRenderer* sprite = body->AddComponent<SpriteRenderer>();
  sprite->color = {0.5f, 0.5f, 0.5f, 1};
  auto controller =
      AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "Hurt", "length": 1, "curves": [
      {"path": "Body", "property": "SpriteRenderer.color", "mode": "offset", "keys": [[0, [0, 0, 0, 0]], [1, [0.4, -0.2, 0, -1]]]}]}]})"),
                                   "animators/Sprite.json");
  // The curve's path "Body" names the child below the object that holds the animator. The local
  // variable keeps the controller alive while Step() runs.
  root->AddComponent<Animator>()->SetController(controller.get());
  Step(world, 30);
  // Halfway between the keys the offset is (0.2, -0.1, 0, -0.5), added to the colour the sprite
  // started with: red 0.5 + 0.2, green 0.5 - 0.1, alpha 1 - 0.5.
  EXPECT_NEAR(sprite->color.r, 0.7f, 1e-3f);
  EXPECT_NEAR(sprite->color.g, 0.4f, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace qd::test
