/*
 * Checks how a Services object ties itself to one World, and how state writers fill a shared JSON
 * object. Find answers null for an unbound world where Of throws, and the binding ends with the
 * object's scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/Recorder.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

namespace qd {
namespace {

TEST(ServicesTest, BoundForTheLifeOfTheServicesObjectOnly) {
  World world;
  World other;
  EXPECT_EQ(Services::Find(world), nullptr);
  EXPECT_THROW(Services::Of(world), std::logic_error);
  {
    Services services(world);
    EXPECT_EQ(&Services::Of(world), &services);
    EXPECT_EQ(Services::Find(other), nullptr);
    // The constructor throws, so no destructor runs for this object and nothing undoes the first
    // binding.
    EXPECT_THROW(Services second(world), std::logic_error);
    EXPECT_EQ(&Services::Of(world), &services) << "a refused second binding leaves the first";
  }
  EXPECT_EQ(Services::Find(world), nullptr);
}

TEST(ServicesTest, StateWritersRunInOrderAndAFailingOneIsReported) {
  World world;
  Services services(world);
  test::LogCapture log;
  services.AddStateWriter([](nlohmann::ordered_json& state) { state["level"] = 3; });
  const int removed = services.AddStateWriter([](nlohmann::ordered_json& state) { state["gone"] = true; });
  services.AddStateWriter([](nlohmann::ordered_json&) { throw std::runtime_error("no hero"); });
  services.AddStateWriter([](nlohmann::ordered_json& state) { state["rank"] = 1; });
  services.RemoveStateWriter(removed);
  services.RemoveStateWriter(9999);

  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  services.WriteState(state);
  // ordered_json keeps insertion order, so this text also proves the order of the writers; rank is
  // present although the writer before it threw.
  EXPECT_EQ(state.dump(), R"({"level":3,"rank":1})");
  ASSERT_EQ(log.Count(LogType::Exception), 1u);
  EXPECT_TRUE(log.Contains("no hero"));
}

}  // namespace
}  // namespace qd
