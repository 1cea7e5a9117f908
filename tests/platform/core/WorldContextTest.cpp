// State a world owns: one per world, made on first use, gone with the world in the reverse
// order of making.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace qd {
namespace {

std::vector<std::string> destroyed;

struct Counter {
  int value = 0;
  ~Counter() { destroyed.push_back("Counter"); }
};

// Made from the world it belongs to.
struct Owned {
  explicit Owned(World& owner) : world(&owner) {}
  ~Owned() { destroyed.push_back("Owned"); }
  World* world;
};

TEST(WorldContextTest, EachWorldHasItsOwnMadeOnFirstUse) {
  World a, b;
  EXPECT_EQ(a.FindContext<Counter>(), nullptr);
  a.Context<Counter>().value = 3;
  EXPECT_EQ(&a.Context<Counter>(), a.FindContext<Counter>());
  EXPECT_EQ(a.Context<Counter>().value, 3);
  EXPECT_EQ(b.FindContext<Counter>(), nullptr) << "another world's state leaked";
  EXPECT_EQ(b.Context<Counter>().value, 0);
  EXPECT_EQ(a.Context<Owned>().world, &a);
  EXPECT_EQ(b.Context<Owned>().world, &b);
}

TEST(WorldContextTest, GoesWithTheWorldLastMadeFirst) {
  destroyed.clear();
  {
    World world;
    world.Context<Owned>();
    world.Context<Counter>();
    EXPECT_TRUE(destroyed.empty());
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Counter", "Owned"}));
}

}  // namespace
}  // namespace qd
