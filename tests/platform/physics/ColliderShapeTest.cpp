/*
 * Checks the world-space shapes that colliders give, without running a physics step. A table of
 * shape descriptions is turned into real colliders by Make, and each pair goes straight to
 * WorldShape::Overlap in both orders, with the bounds checked against the answer. A second test
 * puts a sphere under a moved, turned and scaled parent to see that the whole chain of transforms
 * reaches the shape's centre and radius.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace qd::test {
namespace {

using Kind = WorldShape::Kind;
using Axis = CapsuleCollider::Direction;

// One collider on its own object. `size` is the box's size; `radius` and `height` serve the
// sphere and the capsule.
struct Shape {
  // The helpers below fill this struct by position, so the order of the fields matters: a field
  // put in between would shift their values.
  Kind kind;
  Vector3 position;
  Vector3 euler = {};
  Vector3 scale = Vector3::One();
  Vector3 size = Vector3::One();
  float radius = 0.5f;
  float height = 2;
  Axis direction = Axis::Y;
};

// The size is left empty because Make does not read it for a sphere; the scale has to be passed
// before it to keep to the field order.
Shape Sphere(Vector3 at, float radius, Vector3 scale = Vector3::One()) {
  return {Kind::Sphere, at, {}, scale, {}, radius};
}
Shape Box(Vector3 at, Vector3 size, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
  return {Kind::Box, at, euler, scale, size};
}
// `height` is the full length with both round ends. A height of 2 and a radius of 0.5 put the tips
// 1 unit from the middle, with a straight core of 1 unit between the centres of the ends.
Shape Capsule(Vector3 at, float radius, float height, Axis direction = Axis::Y, Vector3 euler = {},
              Vector3 scale = Vector3::One()) {
  return {Kind::Capsule, at, euler, scale, {}, radius, height, direction};
}

// Gives each shape an object of its own without a parent, so the local scale is also the world
// scale. The object stays in the world after the case is done.
Collider* Make(World& world, const Shape& shape) {
  Object* object = world.CreateObject("Shape");
  Transform& transform = object->GetTransform();
  transform.SetPosition(shape.position);
  transform.SetEulerAngles(shape.euler);
  transform.localScale = shape.scale;
  switch (shape.kind) {
    case Kind::Sphere: {
      auto* sphere = object->AddComponent<SphereCollider>();
      sphere->radius = shape.radius;
      return sphere;
    }
    case Kind::Box: {
      auto* box = object->AddComponent<BoxCollider>();
      box->size = shape.size;
      return box;
    }
    case Kind::Capsule: {
      auto* capsule = object->AddComponent<CapsuleCollider>();
      capsule->radius = shape.radius;
      capsule->height = shape.height;
      capsule->direction = shape.direction;
      return capsule;
    }
  }
  // Reached only with a kind that has no case above.
  return nullptr;
}

TEST(ColliderShapeTest, OverlapTableInWorldSpace) {
  struct Case {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
  };
  // Most pairs sit just inside or outside the limit. A sphere of 0.5 scaled by (1, 3, 1) has
  // radius 1.5, and 1.5 + 0.5 reaches past 1.9. From (1.3, 1.3) to the box edge at (1, 1) is
  // 0.424, so radius 0.4 misses and 0.45 reaches. The crossed bars each stand on an edge, 0.707
  // from middle to edge: together 1.414, which is less than 1.5 but more than 1.3. The capsule
  // scaled by 2 along x has its tip at 2, past the sphere's near side at 1.9.
  const std::vector<Case> cases = {
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
      {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
      {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({0, 1.9f, 0}, 1), true},
      {"sphere takes its largest scale", Sphere({0, 0, 0}, 0.5f, {1, 3, 1}), Sphere({1.9f, 0, 0}, 0.5f), true},
      {"unscaled sphere falls short", Sphere({0, 0, 0}, 0.5f), Sphere({1.9f, 0, 0}, 0.5f), false},
      {"sphere beside a box face", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.4f, 0, 0}, 0.5f), true},
      {"sphere off a box face", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.6f, 0, 0}, 0.5f), false},
      {"sphere just short of a box edge", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.3f, 1.3f, 0}, 0.4f), false},
      {"sphere reaching a box edge", Box({0, 0, 0}, {2, 2, 2}), Sphere({1.3f, 1.3f, 0}, 0.45f), true},
      {"sphere reaching a turned box's corner", Box({0, 0, 0}, {2, 2, 2}, {0, 45, 0}), Sphere({1.6f, 0, 0}, 0.25f),
       true},
      {"box scaled toward a sphere", Box({0, 0, 0}, {1, 1, 1}, {}, {3.4f, 1, 1}), Sphere({1.9f, 0, 0}, 0.25f), true},
      {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({1.05f, 0, 0}, {1, 1, 1}), false},
      {"turned box corner into a box", Box({0, 0, 0}, {1, 1, 1}), Box({1.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
      // Crossed bars: no face of either box separates them, only the cross of their edges.
      {"crossed bars apart", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}, {4, 1, 1}), Box({0, 1.5f, 0}, {1, 1, 4}, {0, 0, 45}),
       false},
      {"crossed bars touching", Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}, {4, 1, 1}),
       Box({0, 1.3f, 0}, {1, 1, 4}, {0, 0, 45}), true},
      {"sphere over a capsule end", Capsule({0, 0, 0}, 0.5f, 2), Sphere({0, 1.9f, 0}, 0.5f), false},
      {"sphere on a capsule end", Capsule({0, 0, 0}, 0.5f, 2), Sphere({0, 1.4f, 0}, 0.5f), true},
      {"sphere beside a capsule", Capsule({0, 0, 0}, 0.5f, 2), Sphere({0.9f, 0, 0}, 0.5f), true},
      {"sphere off a capsule's side", Capsule({0, 0, 0}, 0.5f, 2), Sphere({1.1f, 0, 0}, 0.5f), false},
      {"capsule lengthened by its scale", Capsule({0, 0, 0}, 0.5f, 2, Axis::X, {}, {2, 1, 1}),
       Sphere({2.4f, 0, 0}, 0.5f), true},
      {"capsule along x, unscaled", Capsule({0, 0, 0}, 0.5f, 2, Axis::X), Sphere({2.4f, 0, 0}, 0.5f), false},
      {"capsules side by side", Capsule({0, 0, 0}, 0.5f, 2), Capsule({0.9f, 0, 0}, 0.5f, 2), true},
      {"capsules apart", Capsule({0, 0, 0}, 0.5f, 2), Capsule({1.1f, 0, 0}, 0.5f, 2), false},
      {"crossed capsules touching", Capsule({0, 0, 0}, 0.5f, 3, Axis::X), Capsule({0, 0.9f, 0}, 0.5f, 3, Axis::Z),
       true},
      {"crossed capsules apart", Capsule({0, 0, 0}, 0.5f, 3, Axis::X), Capsule({0, 1.1f, 0}, 0.5f, 3, Axis::Z), false},
      {"capsule beside a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({1.4f, 0, 0}, 0.5f, 2), true},
      {"capsule off a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({1.6f, 0, 0}, 0.5f, 2), false},
      // The nearest point is in the middle of the capsule, over the box's edge.
      {"capsule across a box edge, reaching", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.3f, 1.3f}, 0.5f, 6, Axis::X),
       true},
      {"capsule across a box edge, short", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.3f, 1.3f}, 0.4f, 6, Axis::X),
       false},
      {"capsule laid down by its rotation", Box({0, 0, 0}, {2, 2, 2}),
       Capsule({0, 1.3f, 1.3f}, 0.5f, 6, Axis::Y, {0, 0, 90}), true},
      {"capsule standing up misses the edge", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 1.3f + 3, 1.3f}, 0.5f, 6), false},
      {"capsule through a box", Box({0, 0, 0}, {2, 2, 2}), Capsule({0, 0, 0}, 0.1f, 10, Axis::Z), true},
  };
  // One world serves all cases. Shapes left from earlier cases do no harm, since Overlap looks
  // only at the two it is given.
  World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Collider* a = Make(world, c.a);
    const Collider* b = Make(world, c.b);
    EXPECT_EQ(WorldShape::Overlap(a->GetWorldShape(), b->GetWorldShape()), c.overlaps);
    // The answer must not depend on which kind of shape comes first.
    EXPECT_EQ(WorldShape::Overlap(b->GetWorldShape(), a->GetWorldShape()), c.overlaps);
    // The bounds hold the shape: an overlap always has overlapping bounds.
    Vector3 minA, maxA, minB, maxB;
    a->GetWorldShape().Bounds(minA, maxA);
    b->GetWorldShape().Bounds(minB, maxB);
    // The comparisons include equality, because touching counts as an overlap: the touching
    // spheres have bounds that meet exactly at x = 1.
    const bool boundsMeet = minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y &&
                            minA.z <= maxB.z && minB.z <= maxA.z;
    // This holds in one direction only. The sphere just short of the box edge starts at 1.3 - 0.4
    // = 0.9, inside the box's bounds, yet the shapes do not overlap.
    EXPECT_TRUE(boundsMeet || !c.overlaps);
  }
}

TEST(ColliderShapeTest, ChildShapesFollowTheParentsTransform) {
  World world;
  Object* parent = world.CreateObject("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().localScale = {2, 2, 2};
  Object* child = world.CreateObject("Child", nullptr, &parent->GetTransform());
  // Set in the parent's space, so that the parent's turn and scale apply to it. Together with the
  // collider's own centre it makes (0, 0, 2).
  child->GetTransform().localPosition = {0, 0, 1};
  auto* sphere = child->AddComponent<SphereCollider>();
  sphere->center = {0, 0, 1};
  sphere->radius = 0.5f;
  const WorldShape shape = sphere->GetWorldShape();
  // Forward turned 90 degrees about up is right: (0, 0, 2) in the parent lands 4 units along +x.
  EXPECT_NEAR(shape.center.x, 14, 1e-4f);
  EXPECT_NEAR(shape.center.z, 0, 1e-4f);
  // The parent's scale also reaches the radius: 0.5 * 2 = 1.
  EXPECT_FLOAT_EQ(shape.radius, 1);
}

}  // namespace
}  // namespace qd::test
