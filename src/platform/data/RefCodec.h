#pragma once
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/data/AssetLibrary.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLibrary.h"

namespace qd {

namespace codec {

// Templates and assets load while the file is read; they do not depend on scene objects.
Template* LoadTemplate(LoadContext& context, std::string_view name);
template <class A>
A* LoadAsset(LoadContext& context, std::string_view path) {
  if (context.Assets() == nullptr) context.Fail("asset '" + std::string(path) + "': this load has no asset library");
  std::string error;
  A* asset = context.Assets()->template Load<A>(path, error);
  if (asset == nullptr) context.Fail(error);
  return asset;
}

// Object references name a path: {"ref": "Canvas/Panel"}.
std::string_view ReadRefPath(const nlohmann::json& value, LoadContext& context);

template <class T>
inline constexpr bool isSceneRef = std::is_same_v<T, Object> || std::is_base_of_v<Component, T>;

// What a path in a file gives for a T: the object, or the first T on it.
template <class T>
T* RefTarget(Object& target) {
  if constexpr (std::is_same_v<T, Object>)
    return &target;
  else
    return target.GetComponent<T>();
}

}  // namespace codec

// {"ref": "Path/From/Root"} for objects and components (the first T on that object),
// {"asset": "path/in/content"} for assets, {"template": "Name"} for templates; null is empty.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& out, const nlohmann::json& value, LoadContext& context) {
    out.Reset();
    if (value.is_null()) return;
    if constexpr (std::is_same_v<T, Template>) {
      out = codec::LoadTemplate(context, codec::ReadTagged(value, context, "template", "{\"template\": name} or null"));
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      out = codec::LoadAsset<T>(context, codec::ReadTagged(value, context, "asset", "{\"asset\": path} or null"));
    } else {
      static_assert(codec::isSceneRef<T>, "Ref fields hold objects, components, assets or templates");
      context.DeferRef(codec::ReadRefPath(value, context), &out, &Assign);
    }
  }

  static std::string TypeName() { return "Ref<" + codec::TypeNameOf(typeid(T)) + ">"; }

 private:
  static bool Assign(void* slot, Object& target, std::string& reason) {
    T* found = codec::RefTarget<T>(target);
    if (found == nullptr) {
      reason = "it has no " + codec::TypeNameOf(typeid(T));
      return false;
    }
    *static_cast<Ref<T>*>(slot) = found;
    return true;
  }
};

}  // namespace qd
