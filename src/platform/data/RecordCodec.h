#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/NameMap.h"
#include "platform/data/FieldCodec.h"

namespace qd {

// Lists the fields of a plain record (a sound set, a question) for files, the way TypeBuilder
// does for components. A record R opts in with `static void Reflect(RecordBuilder<R>& fields)`.
template <class R>
class RecordBuilder {
 public:
  struct Entry {
    std::string name;
    std::string typeName;
    std::function<void(R&, const nlohmann::json&, LoadContext&)> read;
  };

  template <class M, class U>
  RecordBuilder& Field(std::string name, M U::*member) {
    static_assert(std::is_base_of_v<U, R>, "the member belongs to another record");
    if (index.contains(name)) throw std::logic_error("record field listed twice: " + name);
    index.emplace(name, fields.size());
    fields.push_back({std::move(name), FieldCodec<M>::TypeName(),
                      [member](R& record, const nlohmann::json& value, LoadContext& context) {
                        FieldCodec<M>::Read(record.*member, value, context);
                      }});
    return *this;
  }

  const std::vector<Entry>& Fields() const { return fields; }
  const Entry* Find(std::string_view name) const {
    auto found = index.find(name);
    return found == index.end() ? nullptr : &fields[found->second];
  }

 private:
  std::vector<Entry> fields;
  NameMap<size_t> index;
};

template <class R>
concept ReflectedRecord = requires(RecordBuilder<R>& fields) {
  R::Reflect(fields);
};

// A record is a JSON object of its fields; fields left out keep their defaults.
template <class R>
requires ReflectedRecord<R>
struct FieldCodec<R> {
  // Built on first use, once per record type.
  static const RecordBuilder<R>& Fields() {
    static const RecordBuilder<R> fields = [] {
      RecordBuilder<R> builder;
      R::Reflect(builder);
      return builder;
    }();
    return fields;
  }

  static void Read(R& out, const nlohmann::json& value, LoadContext& context) {
    if (!value.is_object()) codec::Expected(context, "an object of " + TypeName() + " fields", value);
    const RecordBuilder<R>& fields = Fields();
    for (auto it = value.begin(); it != value.end(); ++it) {
      const auto* field = fields.Find(it.key());
      if (field == nullptr) {
        LoadContext::FieldScope at(context, it.key());
        context.Fail("unknown field");
      }
      LoadContext::FieldScope at(context, field->name);
      field->read(out, it.value(), context);
    }
  }

  static std::string TypeName() { return codec::TypeNameOf(typeid(R)); }
};

// A whole document read as one record, outside any scene (the question file). False with one
// error line naming `fileLabel` and the field when the document does not fit.
template <class R>
bool ReadRecord(R& out, const nlohmann::json& document, const std::string& fileLabel, std::string& error,
                AssetLibrary* assets = nullptr) {
  LoadContext context(assets, nullptr);
  context.SetPlace({&fileLabel, LoadContext::noNode, {}, false});
  try {
    FieldCodec<R>::Read(out, document, context);
    context.ResolveRefs();
    return true;
  } catch (const LoadContext::Abort&) {
    error = context.Error();
  } catch (const std::exception& e) {
    error = context.Describe(e.what());
  }
  return false;
}

}  // namespace qd
