/*
 * Tests of the registration that describes component types to the scene loader: their fields,
 * their operations and how to create them. The registry is shared by the whole process, so each
 * test registers the types itself and relies on repeated registration having no effect.
 */
#include <gtest/gtest.h>

#include "DataTestTypes.h"
#include "platform/data/TypeBuilder.h"

namespace qd::test {
namespace {

TEST(TypeBuilderTest, OperationsTakeTheArgumentKindOfTheirParameter) {
  RegisterDataTestTypes();
  const TypeInfo& gate = TypeOf<DTGate>();
  // The number is the kind of argument an operation takes: 0 is none, and Take and Follow share 5.
  const std::vector<std::pair<std::string, size_t>> cases = {
      {"Unlock", 0}, {"SetOpen", 1}, {"SetLevel", 2}, {"SetSpeed", 3}, {"Label", 4}, {"Take", 5}, {"Follow", 5}};
  for (const auto& [name, argIndex] : cases) {
    const OperationInfo* op = gate.FindOperation(name);
    ASSERT_NE(op, nullptr) << name;
    EXPECT_EQ(op->argIndex, argIndex) << name;
  }
}

TEST(TypeBuilderTest, RegisteringAgainChangesNothing) {
  RegisterDataTestTypes();
  const TypeInfo& gate = TypeOf<DTGate>();
  const OperationInfo* unlock = gate.FindOperation("Unlock");
  const size_t fields = gate.fields.size();
  const size_t operations = gate.operations.size();
  RegisterDataTestTypes();
  // Uses a known type name with a new field and a new operation, so any effect would show in the
  // counts.
  TypeBuilder<DTGate>("DTGate").Field("level2", &DTGate::level).Op("Unlock2", &DTGate::Unlock);
  EXPECT_EQ(gate.fields.size(), fields);
  EXPECT_EQ(gate.operations.size(), operations);
  // The same address as before, so pointers to an operation stay good after a repeated
  // registration.
  EXPECT_EQ(gate.FindOperation("Unlock"), unlock);
  EXPECT_EQ(gate.FindField("level2"), nullptr);
  EXPECT_EQ(TypeRegistry::Instance().Find("DTGate"), &gate);
}

TEST(TypeBuilderTest, MadeComponentsCarryTheirRegistration) {
  RegisterDataTestTypes();
  const TypeInfo* gate = TypeRegistry::Instance().Find("DTGate");
  ASSERT_NE(gate, nullptr);
  ASSERT_TRUE(gate->create);
  std::unique_ptr<Component> made = gate->create();
  EXPECT_NE(dynamic_cast<DTGate*>(made.get()), nullptr);
  // Compares addresses: the component must refer to the registry's own entry, not to an equal
  // copy.
  EXPECT_EQ(&made->Type(), gate);
}

TEST(TypeBuilderTest, ObjectArgumentsBecomeTheComponentAskedFor) {
  RegisterDataTestTypes();
  World world;
  Object* a = world.CreateObject("A");
  DTProbe* probe = a->AddComponent<DTProbe>();
  DTGate* gate = world.CreateObject("G")->AddComponent<DTGate>();
  const OperationInfo& take = *TypeOf<DTGate>().FindOperation("Take");
  // Take wants a DTProbe. Given the object it finds the probe on it; given the probe it uses that
  // directly, so both calls record "Take A".
  take.call(*gate, Ref<EngineObject>(a));
  take.call(*gate, Ref<EngineObject>(probe));
  // No argument at all and an empty reference both arrive as null.
  take.call(*gate, OpArg{});
  take.call(*gate, Ref<EngineObject>());
  EXPECT_EQ(gate->calls, (std::vector<std::string>{"Take A", "Take A", "Take null", "Take null"}));
  // The gate's object G has no DTProbe, so this reference cannot be converted. Throwing keeps it
  // distinct from null, which is accepted.
  EXPECT_THROW(take.call(*gate, Ref<EngineObject>(gate)), std::invalid_argument);
  EXPECT_THROW(take.call(*gate, int32_t{1}), std::invalid_argument);
}

}  // namespace
}  // namespace qd::test
