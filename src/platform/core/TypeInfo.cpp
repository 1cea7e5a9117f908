/*
 * Records what is known about component classes and finds it again by name or C++ type. A TypeInfo
 * keeps fields and operations in vectors, beside hash indexes that store positions in them, so
 * entries can be appended but not reordered or removed. TypeRegistry owns the TypeInfo objects on
 * the heap and points at them from two maps. A class used before it registers gets an anonymous
 * entry, which Declare later renames in place, so pointers already handed out stay good.
 */
#include "platform/core/TypeInfo.h"

#include <stdexcept>

#include "platform/log/TypeNames.h"

namespace qd {

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
  if (auto found = operationIndex.find(opName); found != operationIndex.end()) return &operations[found->second];
  for (const auto& op : operations)
    if (op.name == opName) return &op;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  if (auto found = fieldIndex.find(fieldName); found != fieldIndex.end()) return &fields[found->second];
  for (const auto& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

void TypeInfo::AddField(FieldInfo field) {
  if (FindField(field.name) != nullptr) throw std::logic_error(name + ": field registered twice: " + field.name);
  // The size before the push is the position the field will take: with two fields stored, the
  // third gets 2. The name is read here because the next line moves the field away.
  fieldIndex.emplace(field.name, fields.size());
  fields.push_back(std::move(field));
}

void TypeInfo::AddOperation(OperationInfo operation) {
  if (FindOperation(operation.name) != nullptr)
    throw std::logic_error(name + ": operation registered twice: " + operation.name);
  operationIndex.emplace(operation.name, operations.size());
  operations.push_back(std::move(operation));
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Declare(std::type_index type, const std::string& name) {
  // The same name with the same type passes, so a class may be declared again and gets its
  // existing entry back.
  if (auto found = byName.find(name); found != byName.end() && found->second->type != type)
    throw std::logic_error("component type registered twice: " + name);
  if (auto found = byType.find(type); found != byType.end()) {
    TypeInfo& info = *found->second;
    if (info.name != name) {
      // Known under another name (its anonymous one, before it registered).
      if (auto old = byName.find(info.name); old != byName.end() && old->second == &info) byName.erase(old);
      // Changed after the erase above, which still needs the old name as its key.
      info.name = name;
      byName[name] = &info;
    }
    return info;
  }
  auto info = std::make_unique<TypeInfo>();
  info->type = type;
  info->name = name;
  byName[name] = info.get();
  byType[type] = info.get();
  types.push_back(std::move(info));
  return *types.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto found = byType.find(type);
  return found == byType.end() ? nullptr : found->second;
}

const TypeInfo& TypeRegistry::FindOrDeclareAnonymous(std::type_index type) {
  if (const TypeInfo* info = Find(type)) return *info;
  const std::string name = TypeNames::Short(type.name());
  auto info = std::make_unique<TypeInfo>();
  info->type = type;
  info->name = name;
  // A registered class keeps its name; an anonymous one only takes a name nobody has.
  byName.emplace(name, info.get());
  // When the short name was already taken, this entry can be found by type alone.
  byType[type] = info.get();
  types.push_back(std::move(info));
  return *types.back();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& info : types) all.push_back(info.get());
  return all;
}

}  // namespace qd
