#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/NameMap.h"
#include "platform/core/Ref.h"

namespace qd {

class Component;
class LoadContext;

// The argument an event binding or script call passes to an operation (none, or one value).
using OpArg = std::variant<std::monostate, bool, int32_t, float, std::string, Ref<EngineObject>>;

// How a file gives an operation's object, component or asset argument.
using RefArgReader = void (*)(OpArg& slot, const nlohmann::json& value, LoadContext& context);

struct OperationInfo {
  std::string name;
  // Which OpArg alternative the operation takes (0 = none).
  size_t argIndex = 0;
  std::function<void(Component&, const OpArg&)> call;
  // Null when the operation takes no object argument, or one that files cannot give.
  RefArgReader readRefArg = nullptr;
};

// One reflected field. Reading is done by the data layer; the engine core only carries it.
struct FieldInfo {
  std::string name;
  std::string typeName;  // shown in load errors: "int", "float", "Ref<KRPlayer>", ...
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

// Everything the engine knows about one component class; filled by its single registration.
class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Its registration has ended; a later one for the same class changes nothing.
  bool complete = false;

  // By name, through a hash for what AddField and AddOperation added (a test may push entries
  // by hand; those are found by a walk).
  const OperationInfo* FindOperation(std::string_view opName) const;
  const FieldInfo* FindField(std::string_view fieldName) const;
  // Throw std::logic_error for a name the class already has.
  void AddField(FieldInfo field);
  void AddOperation(OperationInfo operation);

 private:
  NameMap<size_t> fieldIndex;
  NameMap<size_t> operationIndex;
};

// All registered component classes, by name and by C++ type.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Adds (or returns the existing) entry for a C++ type. Names must be unique.
  TypeInfo& Declare(std::type_index type, const std::string& name);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // An entry for a class nobody registered (tests add components directly): named after the C++ type.
  const TypeInfo& FindOrDeclareAnonymous(std::type_index type);
  std::vector<const TypeInfo*> All() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types;  // in the order declared
  NameMap<TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo* info = nullptr;
  // Re-check each call until registered: registration may come after a first anonymous use.
  if (info == nullptr || info->name.empty()) info = &TypeRegistry::Instance().FindOrDeclareAnonymous(typeid(T));
  return *info;
}

}  // namespace qd
