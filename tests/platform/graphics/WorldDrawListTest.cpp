/*
 * Fills a World with renderers, floors and walls, and checks which draw items WorldDrawList makes
 * of them and with what mesh, colour and placement. The fixture registers the engine types before
 * a test body runs, so tests can add components at once. Each call of the fixture's Build() makes
 * a new list from the world's present state, so a test may change the world and build again. Tests
 * that loop over cases destroy their objects and run one frame before the next case, because the
 * world is shared and leftovers would add to the count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/EngineTypes.h"
#include "platform/core/World.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/WorldDrawList.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWall.h"

namespace qd::test {
namespace {

const Color hero{0.9f, 0.1f, 0.8f, 1};
const Color grass{0.2f, 0.6f, 0.3f, 1};

class WorldDrawListTest : public ::testing::Test {
 protected:
  WorldDrawListTest() { RegisterEngineTypes(); }

  MeshRenderer* Renderer(Object* object, MeshRenderer::Shape shape, const Color& color) {
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->color = color;
    return renderer;
  }
  // The list is local, so the items are returned by value and outlive it. They are a snapshot:
  // later changes to the world do not show in them.
  std::vector<WorldDrawList::Item> Build() {
    WorldDrawList list;
    list.Build(world);
    return list.Items();
  }

  World world;
};

// Only what is live is drawn: an enabled renderer on an object active in the hierarchy.
TEST_F(WorldDrawListTest, DrawsOnlyEnabledRenderersOnObjectsActiveInTheHierarchy) {
  struct Case {
    std::string name;
    // Gets the child's renderer but the parent object, so one table can switch things off at three
    // levels: component, own object and ancestor.
    std::function<void(MeshRenderer&, Object& parent)> change;
    size_t drawn;
  };
  const std::vector<Case> cases{
      {"as made", [](MeshRenderer&, Object&) {}, 1},
      {"renderer disabled", [](MeshRenderer& r, Object&) { r.SetEnabled(false); }, 0},
      {"object inactive", [](MeshRenderer& r, Object&) { r.GetObject().SetActive(false); }, 0},
      {"parent inactive", [](MeshRenderer&, Object& parent) { parent.SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* parent = world.CreateObject("Parent");
    Object* child = world.CreateObject("Hero", nullptr, &parent->GetTransform());
    MeshRenderer* renderer = Renderer(child, MeshRenderer::Shape::Sphere, hero);
    c.change(*renderer, *parent);
    EXPECT_EQ(Build().size(), c.drawn);
    // Only the parent is destroyed though the renderer sits on the child, so the empty list after
    // one frame also shows that destruction reaches children.
    world.Destroy(parent);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(Build().empty());
  }
}

TEST_F(WorldDrawListTest, ShapesGetTheirMeshSizeAndPlace) {
  Object* object = world.CreateObject("Hero");
  object->GetTransform().localPosition = {1, 0, 2};
  MeshRenderer* capsule = Renderer(object, MeshRenderer::Shape::Capsule, hero);
  capsule->size = {0.8f, 2, 0.8f};
  capsule->center = {0, 1, 0};
  const auto items = Build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].mesh, WorldDrawList::Mesh::Capsule);
  // Height over diameter: 2 / 0.8 = 2.5.
  EXPECT_FLOAT_EQ(items[0].capsuleRatio, 2.5f);
  EXPECT_EQ(items[0].color, hero);
  // The capsule mesh of ratio 2.5 reaches 1.25 up from its middle: scaled by the diameter, 1.
  const Vector3 top = items[0].model.TransformPoint({0, 1.25f, 0});
  // The whole chain in y: 1.25 * 0.8 = 1, plus 1 for the centre, gives 2. In x and z only the
  // object's position (1, 2) counts.
  EXPECT_NEAR(top.x, 1, 1e-5f);
  EXPECT_NEAR(top.y, 2, 1e-5f);
  EXPECT_NEAR(top.z, 2, 1e-5f);
}

// Floors and walls show even where content gave them no look; a NavGeometry renderer on their
// object colours them, and switching it off hides them.
TEST_F(WorldDrawListTest, NavigationFloorsAndWallsAreDrawnInTheirObjectsNavGeometryColour) {
  struct Case {
    std::string name;
    bool look;
    bool lookEnabled;
    // Two surfaces on one object make two items. The NavGeometry renderer adds none itself, so the
    // count stays 2 with a look.
    size_t drawn;
    Color color;
  };
  const std::vector<Case> cases{
      {"no look", false, false, 2, WorldDrawList::defaultFloorColor},
      {"a look", true, true, 2, grass},
      {"look switched off", true, false, 0, grass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* floor = world.CreateObject("Floor");
    auto* flat = floor->AddComponent<NavMeshSurface>();
    flat->size = {10, 0, 10};
    auto* slope = floor->AddComponent<NavMeshSurface>();
    // Triangles are what set this surface apart from the flat one: it is expected as
    // FloorTriangles, while the one with just a size becomes a Quad.
    slope->triangles = {{{0, 0, 0}, {0, 1, 1}, {1, 0, 0}}};
    if (c.look) Renderer(floor, MeshRenderer::Shape::NavGeometry, grass)->SetEnabled(c.lookEnabled);
    const auto items = Build();
    ASSERT_EQ(items.size(), c.drawn);
    // With the look switched off there are no items to index.
    if (c.drawn == 2) {
      EXPECT_EQ(items[0].mesh, WorldDrawList::Mesh::Quad);
      EXPECT_EQ(items[1].mesh, WorldDrawList::Mesh::FloorTriangles);
      // The item refers back to the very component it was built from.
      EXPECT_EQ(items[1].surface.Get(), slope);
      EXPECT_EQ(items[0].color, c.color);
    }
    world.Destroy(floor);
    world.Frame(1.0f / 60);
  }
  Object* wall = world.CreateObject("Wall");
  wall->AddComponent<NavMeshWall>()->size = {1, 3, 1};
  const auto items = Build();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].mesh, WorldDrawList::Mesh::Box);
  EXPECT_EQ(items[0].color, WorldDrawList::defaultWallColor);
}

}  // namespace
}  // namespace qd::test
