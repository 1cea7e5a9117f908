#include "platform/data/TypeBuilder.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace qd {

namespace {

using NameIndex = std::unordered_map<std::string, size_t, codec::StringHash, std::equal_to<>>;

struct TypeTables {
  bool complete = false;
  NameIndex fields;
  NameIndex operations;
  std::vector<TypeBuilderBase::RefArgReader> refArgReaders;  // parallel to TypeInfo::operations
};

struct Tables {
  std::unordered_map<const TypeInfo*, std::unique_ptr<TypeTables>> byType;
  std::unordered_map<std::string, const TypeInfo*, codec::StringHash, std::equal_to<>> byName;

  static Tables& Instance() {
    // Kept as long as the registry it indexes (never destroyed).
    static Tables* const tables = new Tables();
    return *tables;
  }

  const TypeTables* Of(const TypeInfo& type) const {
    auto found = byType.find(&type);
    return found == byType.end() ? nullptr : found->second.get();
  }
};

}  // namespace

TypeBuilderBase::TypeBuilderBase(std::type_index type, const std::string& name)
    : info(&TypeRegistry::Instance().Declare(type, name)), tables(nullptr), skip(false) {
  Tables& all = Tables::Instance();
  auto& slot = all.byType[info];
  if (!slot) {
    slot = std::make_unique<TypeTables>();
    // Entries made by hand before this registration stay, and become findable.
    for (size_t i = 0; i < info->fields.size(); ++i) slot->fields.emplace(info->fields[i].name, i);
    for (size_t i = 0; i < info->operations.size(); ++i) slot->operations.emplace(info->operations[i].name, i);
    slot->refArgReaders.resize(info->operations.size(), nullptr);
  }
  for (auto it = all.byName.begin(); it != all.byName.end(); ++it)
    if (it->second == info && it->first != info->name) {
      all.byName.erase(it);  // the class was known under another name
      break;
    }
  all.byName[info->name] = info;
  tables = slot.get();
  skip = slot->complete;
}

TypeBuilderBase::~TypeBuilderBase() { static_cast<TypeTables*>(tables)->complete = true; }

void TypeBuilderBase::AddField(FieldInfo field) {
  auto* own = static_cast<TypeTables*>(tables);
  if (own->fields.contains(field.name)) throw std::logic_error(info->name + ": field registered twice: " + field.name);
  own->fields.emplace(field.name, info->fields.size());
  info->fields.push_back(std::move(field));
}

void TypeBuilderBase::AddOperation(OperationInfo operation, RefArgReader reader) {
  auto* own = static_cast<TypeTables*>(tables);
  if (own->operations.contains(operation.name))
    throw std::logic_error(info->name + ": operation registered twice: " + operation.name);
  own->operations.emplace(operation.name, info->operations.size());
  own->refArgReaders.push_back(reader);
  info->operations.push_back(std::move(operation));
}

const TypeInfo* TypeBuilderBase::FindType(std::string_view name) {
  const Tables& all = Tables::Instance();
  if (auto found = all.byName.find(name); found != all.byName.end()) return found->second;
  return TypeRegistry::Instance().Find(name);  // declared by hand
}

const FieldInfo* TypeBuilderBase::FindField(const TypeInfo& type, std::string_view name) {
  const TypeTables* own = Tables::Instance().Of(type);
  if (own == nullptr) return type.FindField(name);
  auto found = own->fields.find(name);
  // Not indexed: added by hand after the registration (or unknown, which is rare).
  return found == own->fields.end() ? type.FindField(name) : &type.fields[found->second];
}

const OperationInfo* TypeBuilderBase::FindOperation(const TypeInfo& type, std::string_view name) {
  const TypeTables* own = Tables::Instance().Of(type);
  if (own == nullptr) return type.FindOperation(name);
  auto found = own->operations.find(name);
  return found == own->operations.end() ? type.FindOperation(name) : &type.operations[found->second];
}

TypeBuilderBase::RefArgReader TypeBuilderBase::FindRefArgReader(const TypeInfo& type, const OperationInfo& operation) {
  const TypeTables* own = Tables::Instance().Of(type);
  if (own == nullptr || type.operations.empty()) return nullptr;
  const size_t index = static_cast<size_t>(&operation - type.operations.data());
  return index < own->refArgReaders.size() ? own->refArgReaders[index] : nullptr;
}

}  // namespace qd
