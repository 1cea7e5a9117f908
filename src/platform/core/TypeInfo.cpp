#include "platform/core/TypeInfo.h"

#include <stdexcept>

#include "platform/log/TypeNames.h"

namespace qd {

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
  for (const auto& op : operations)
    if (op.name == opName) return &op;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Declare(std::type_index type, const std::string& name) {
  for (auto& info : types) {
    if (info->type == type) {
      if (info->name != name) info->name = name;
      return *info;
    }
    if (info->name == name) throw std::logic_error("component type registered twice: " + name);
  }
  auto info = std::make_unique<TypeInfo>();
  info->type = type;
  info->name = name;
  types.push_back(std::move(info));
  return *types.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& info : types)
    if (info->name == name) return info.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (const auto& info : types)
    if (info->type == type) return info.get();
  return nullptr;
}

const TypeInfo& TypeRegistry::FindOrDeclareAnonymous(std::type_index type) {
  if (const TypeInfo* info = Find(type)) return *info;
  std::string name = TypeNames::Short(type.name());
  auto info = std::make_unique<TypeInfo>();
  info->type = type;
  info->name = name;
  types.push_back(std::move(info));
  return *types.back();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& info : types) all.push_back(info.get());
  return all;
}

}  // namespace qd
