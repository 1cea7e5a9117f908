/*
 * Checks how a pool of template copies hands out, reuses and adds rows. The fixture builds a
 * world, a row template and a container, and MakePool ties them to a pool whose copies become the
 * container's children, so the tests count children to see what was made. A copy is taken by
 * activating it and given back by deactivating it; the tests use no other call for either.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Recorder.h"
#include "console/GameObjectPool.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"

namespace qd::test {
namespace {

struct GameObjectPoolTest : ::testing::Test {
  // Order matters here: the row template refers to the library, and the objects come from the
  // world, so both are built first.
  World world;
  TemplateLibrary library{std::filesystem::path(QD_TEST_FIXTURES)};
  // The extra braces around Icon make children an array of one object.
  Template row{"Row", "templates/Row.json", nlohmann::json{{"name", "Row"}, {"children", {{{"name", "Icon"}}}}},
               library};
  Object* container = world.CreateObject("Container");
  Component* maker = world.CreateObject("Console")->AddComponent<RecordingComponent>();

  GameObjectPool MakePool(int size, bool growable) {
    return GameObjectPool(row, *maker, container->GetTransform(), size, growable);
  }
};

TEST_F(GameObjectPoolTest, MakesItsCopiesAtOnceInactiveUnderTheParent) {
  GameObjectPool pool = MakePool(2, true);
  EXPECT_EQ(pool.Capacity, 2);
  EXPECT_TRUE(pool.Growable());
  ASSERT_EQ(container->GetTransform().Children().size(), 2u);
  for (Transform* child : container->GetTransform().Children()) {
    EXPECT_FALSE(child->GetObject().IsActiveSelf());
    EXPECT_NE(child->GetObject().FindChild("Icon"), nullptr);
  }
}

// Which copy each request gives, as copies are taken (activated) and given back (deactivated).
TEST_F(GameObjectPoolTest, HandsOutTheFirstFreeCopyAndGrowsOnlyWhenAllowed) {
  for (const bool growable : {true, false}) {
    SCOPED_TRACE(growable ? "growable" : "fixed");
    // A new container gives the second round its own count of children, as the first round's rows
    // stay in the world.
    container = world.CreateObject("Container");
    GameObjectPool pool = MakePool(2, growable);
    Object* first = pool.GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(pool.GetPooledObject(), first) << "not taken yet, so still the answer";
    first->SetActive(true);
    Object* second = pool.GetPooledObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    second->SetActive(true);

    Object* third = pool.GetPooledObject();
    if (growable) {
      ASSERT_NE(third, nullptr);
      EXPECT_FALSE(third->IsActiveSelf());
      EXPECT_EQ(third->GetTransform().GetParent(), &container->GetTransform());
      EXPECT_EQ(container->GetTransform().Children().size(), 3u);
      third->SetActive(true);
    } else {
      EXPECT_EQ(third, nullptr);
      EXPECT_EQ(container->GetTransform().Children().size(), 2u);
    }
    // Capacity is the size asked for at the start: a pool of 2 that has grown to 3 still says 2.
    EXPECT_EQ(pool.Capacity, 2);

    // Given back: the earliest free copy wins, and nothing is made anew.
    second->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), second);
    first->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject(), first);
    EXPECT_EQ(container->GetTransform().Children().size(), growable ? 3u : 2u);
  }
}

// A copy under an inactive parent counts as free, even when active itself.
TEST_F(GameObjectPoolTest, CopiesUnderAnInactiveParentAreFree) {
  GameObjectPool pool = MakePool(1, false);
  Object* only = pool.GetPooledObject();
  ASSERT_NE(only, nullptr);
  only->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  container->SetActive(false);
  EXPECT_EQ(pool.GetPooledObject(), only);
}

// The console takes rows in order; starting the walk where the last answer was changes no answer.
TEST_F(GameObjectPoolTest, AWalkFromTheLastAnswerGivesTheSameCopies) {
  GameObjectPool pool = MakePool(3, true);
  size_t cursor = 0;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Asked first, the walk from the start is the one that grows the pool when i is 3 or 4, and
    // the cursor walk must then find that same new copy. Had it made another, the container would
    // end with more than 3 + 2 = 5 children.
    Object* fromTheStart = pool.GetPooledObject();
    Object* fromTheCursor = pool.GetPooledObject(cursor);
    ASSERT_NE(fromTheCursor, nullptr);
    EXPECT_EQ(fromTheCursor, fromTheStart);
    EXPECT_EQ(pool.GetPooledObject(cursor), fromTheCursor) << "not taken yet, so still the answer";
    fromTheCursor->SetActive(true);
  }
  EXPECT_EQ(container->GetTransform().Children().size(), 5u);
  EXPECT_EQ(pool.Capacity, 3);
}

TEST_F(GameObjectPoolTest, ReusingCopiesDestroysNone) {
  GameObjectPool pool = MakePool(3, true);
  std::vector<Ref<Object>> made;
  for (Transform* child : container->GetTransform().Children()) made.emplace_back(&child->GetObject());
  for (int redraw = 0; redraw < 3; ++redraw) {
    for (int i = 0; i < 3; ++i) pool.GetPooledObject()->SetActive(true);
    for (Transform* child : container->GetTransform().Children()) child->GetObject().SetActive(false);
    // A frame passes so that a destruction put off until then would show in the refs below.
    Step(world);
  }
  for (const Ref<Object>& copy : made) EXPECT_TRUE(copy);
  EXPECT_EQ(container->GetTransform().Children().size(), 3u);
}

}  // namespace
}  // namespace qd::test
