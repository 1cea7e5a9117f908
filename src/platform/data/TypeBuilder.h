#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/data/EventListCodec.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/RecordCodec.h"
#include "platform/data/RefCodec.h"

namespace qd {

// The part of a registration that is the same for every class. What it registers goes into
// the class's TypeInfo in the TypeRegistry, the one index the loaders search.
class TypeBuilderBase {
 protected:
  TypeBuilderBase(std::type_index type, const std::string& name);
  // The registration is complete once its builder expression ends; a later one for the same
  // class changes nothing.
  ~TypeBuilderBase();
  TypeBuilderBase(const TypeBuilderBase&) = delete;
  TypeBuilderBase& operator=(const TypeBuilderBase&) = delete;

  bool Skip() const { return skip; }
  TypeInfo& Info() { return *info; }

 private:
  TypeInfo* info;
  bool skip;
};

// How an operation's argument type maps to OpArg: bool, int, float, std::string, or a pointer
// or Ref to an object, component or asset.
template <class A>
struct OpArgTraits {
  static_assert(
      sizeof(A) == 0,
      "operation arguments are bool, int, float, std::string, or a pointer or Ref to an object, component or asset");
};

namespace codec {

// The alternative an operation needs; anything else ends the call with std::invalid_argument.
template <size_t I>
const std::variant_alternative_t<I, OpArg>& TakeArg(const OpArg& arg) {
  if (const auto* value = std::get_if<I>(&arg)) return *value;
  throw std::invalid_argument(std::string("operation expects ") + OpArgKind(I) + ", was given " +
                              OpArgKind(arg.index()));
}

// An object argument as a P: the P itself, or for a component class the first P on the object
// given. No argument and empty references give null.
template <class P>
P* ArgTarget(const OpArg& arg) {
  if (arg.index() == 0) return nullptr;
  EngineObject* target = TakeArg<5>(arg).Get();
  if (target == nullptr) return nullptr;
  if (P* exact = dynamic_cast<P*>(target)) return exact;
  if constexpr (std::is_base_of_v<Component, P>)
    if (auto* object = dynamic_cast<Object*>(target)) return object->GetComponent<P>();
  throw std::invalid_argument("operation expects a " + TypeNameOf(typeid(P)));
}

}  // namespace codec

template <>
struct OpArgTraits<bool> {
  static constexpr size_t index = 1;
  static bool Get(const OpArg& arg) { return codec::TakeArg<1>(arg); }
  static RefArgReader Reader() { return nullptr; }
};

template <>
struct OpArgTraits<int32_t> {
  static constexpr size_t index = 2;
  static int32_t Get(const OpArg& arg) { return codec::TakeArg<2>(arg); }
  static RefArgReader Reader() { return nullptr; }
};

template <>
struct OpArgTraits<float> {
  static constexpr size_t index = 3;
  static float Get(const OpArg& arg) { return codec::TakeArg<3>(arg); }
  static RefArgReader Reader() { return nullptr; }
};

template <>
struct OpArgTraits<std::string> {
  static constexpr size_t index = 4;
  static const std::string& Get(const OpArg& arg) { return codec::TakeArg<4>(arg); }
  static RefArgReader Reader() { return nullptr; }
};

template <class P>
requires std::is_base_of_v<EngineObject, P>
struct OpArgTraits<P*> {
  using Target = std::remove_const_t<P>;
  static constexpr size_t index = 5;
  static P* Get(const OpArg& arg) { return codec::ArgTarget<Target>(arg); }

  static RefArgReader Reader() {
    if constexpr (codec::isSceneRef<Target> || std::is_base_of_v<Asset, Target>)
      return &Read;
    else
      return nullptr;
  }

 private:
  static void Read(OpArg& slot, const nlohmann::json& value, LoadContext& context) {
    slot = Ref<EngineObject>();
    if (value.is_null()) return;
    if constexpr (codec::isSceneRef<Target>) {
      context.DeferRef(codec::ReadRefPath(value, context), &slot, &Assign);
    } else {
      Ref<Target> asset;
      FieldCodec<Ref<Target>>::Read(asset, value, context);
      slot = Ref<EngineObject>(asset.Get());
    }
  }

  static bool Assign(void* slot, Object& target, std::string& reason) {
    Target* found = codec::RefTarget<Target>(target);
    if (found == nullptr) {
      reason = "it has no " + codec::TypeNameOf(typeid(Target));
      return false;
    }
    *static_cast<OpArg*>(slot) = Ref<EngineObject>(found);
    return true;
  }
};

template <class P>
struct OpArgTraits<Ref<P>> {
  static constexpr size_t index = 5;
  static Ref<P> Get(const OpArg& arg) { return Ref<P>(OpArgTraits<P*>::Get(arg)); }
  static RefArgReader Reader() { return OpArgTraits<P*>::Reader(); }
};

// The one registration of a component class, called from its static Register():
//   TypeBuilder<QFGameController>("QFGameController")
//       .Field("coins", &QFGameController::coins)
//       .Op("LoadLevel", &QFGameController::LoadLevel);
// Field defaults are the class's own member initialisers.
template <class T>
class TypeBuilder : public TypeBuilderBase {
  static_assert(std::is_base_of_v<Component, T>, "TypeBuilder registers component classes");

 public:
  explicit TypeBuilder(const std::string& name) : TypeBuilderBase(typeid(T), name) {
    if (Skip()) return;
    if constexpr (!std::is_abstract_v<T>) Info().create = [] { return ComponentFactory::Make<T>(); };
  }

  template <class M, class U>
  TypeBuilder& Field(std::string name, M U::*member) {
    static_assert(std::is_base_of_v<U, T>, "the member belongs to another class");
    static_assert(!std::is_function_v<M>, "Field takes a data member; register member functions with Op");
    if (Skip()) return *this;
    Info().AddField(FieldInfo{std::move(name), FieldCodec<M>::TypeName(),
                              [member](Component& component, const nlohmann::json& value, LoadContext& context) {
                                FieldCodec<M>::Read(static_cast<T&>(component).*member, value, context);
                              }});
    return *this;
  }

  // Member functions of T (or a base) with no argument or one; the result is dropped.
  template <class U, class R, class... A>
  TypeBuilder& Op(std::string name, R (U::*function)(A...)) {
    return AddOp<A...>(std::move(name), function);
  }
  template <class U, class R, class... A>
  TypeBuilder& Op(std::string name, R (U::*function)(A...) const) {
    return AddOp<A...>(std::move(name), function);
  }

 private:
  template <class... A, class F>
  TypeBuilder& AddOp(std::string name, F function) {
    static_assert(sizeof...(A) <= 1, "an operation takes no argument or one");
    if (Skip()) return *this;
    if constexpr (sizeof...(A) == 0) {
      Info().AddOperation(OperationInfo{std::move(name), 0, [function](Component& component, const OpArg&) {
                                          std::invoke(function, static_cast<T&>(component));
                                        }});
    } else {
      AddUnaryOp<std::remove_cvref_t<A>...>(std::move(name), function);
    }
    return *this;
  }

  template <class Arg, class F>
  void AddUnaryOp(std::string name, F function) {
    using Traits = OpArgTraits<Arg>;
    Info().AddOperation(OperationInfo{std::move(name), Traits::index,
                                      [function](Component& component, const OpArg& arg) {
                                        std::invoke(function, static_cast<T&>(component), Traits::Get(arg));
                                      },
                                      Traits::Reader()});
  }
};

}  // namespace qd
