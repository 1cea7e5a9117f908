#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/data/LoadContext.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qd {

// How a field of C++ type M is read from a scene or template file. A specialisation has
//   static void Read(M& out, const nlohmann::json& value, LoadContext& context);  // Fail()s on bad input
//   static std::string TypeName();  // shown in messages: "int", "Ref<KRPlayer>", "list<float>"
template <class M>
struct FieldCodec {
  static_assert(sizeof(M) == 0,
                "no FieldCodec for this field type: use bool, int32_t, float, std::string, an enum, Vector2, Vector3, "
                "Quaternion, Color, Ref<...>, std::vector<...>, EventList or a record with Reflect()");
};

// Shared pieces of the codecs, compiled once.
namespace codec {

// A value as quoted in an error: "\"ten\"", "2.5", "true", "an object", "a list".
std::string Describe(const nlohmann::json& value);
// "expected <what>, got <value>".
[[noreturn]] void Expected(LoadContext& context, std::string_view what, const nlohmann::json& got);
// Class name without namespaces; the registered name for registered component classes.
std::string TypeNameOf(const std::type_info& type);
// "no argument", "a bool", "an int", "a float", "a string", "an object" for an OpArg alternative.
const char* OpArgKind(size_t index);

bool ReadBool(const nlohmann::json& value, LoadContext& context);
int32_t ReadInt(const nlohmann::json& value, LoadContext& context);
// An integer in [low, high] (for enums with a narrow underlying type).
int64_t ReadIntIn(const nlohmann::json& value, LoadContext& context, int64_t low, int64_t high);
float ReadFloat(const nlohmann::json& value, LoadContext& context);
void ReadString(std::string& out, const nlohmann::json& value, LoadContext& context);
// A list of exactly `count` numbers; `shape` names it in errors ("[x, y, z]").
void ReadFloats(const nlohmann::json& value, LoadContext& context, float* out, size_t count, std::string_view shape);
// [r, g, b, a] (or [r, g, b]) with each in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void ReadColor(const nlohmann::json& value, LoadContext& context, float rgba[4]);
// The text of {"<key>": "<text>"}: how references name their target.
std::string_view ReadTagged(const nlohmann::json& value, LoadContext& context, const char* key, std::string_view shape);
}  // namespace codec

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& value, LoadContext& context) {
    out = codec::ReadBool(value, context);
  }
  static std::string TypeName() { return "bool"; }
};

template <>
struct FieldCodec<int32_t> {
  static void Read(int32_t& out, const nlohmann::json& value, LoadContext& context) {
    out = codec::ReadInt(value, context);
  }
  static std::string TypeName() { return "int"; }
};

template <>
struct FieldCodec<float> {
  static void Read(float& out, const nlohmann::json& value, LoadContext& context) {
    out = codec::ReadFloat(value, context);
  }
  static std::string TypeName() { return "float"; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& value, LoadContext& context) {
    codec::ReadString(out, value, context);
  }
  static std::string TypeName() { return "string"; }
};

// Enums are integers in files. Values outside the named ones are kept: the game deals with
// them. Give enums a fixed underlying type (enum class does), so every such value is defined.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void Read(E& out, const nlohmann::json& value, LoadContext& context) {
    using U = std::underlying_type_t<E>;
    if constexpr (sizeof(U) < sizeof(int32_t) || (std::is_unsigned_v<U> && sizeof(U) == sizeof(int32_t))) {
      out = static_cast<E>(static_cast<U>(
          codec::ReadIntIn(value, context, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())));
    } else {
      out = static_cast<E>(static_cast<U>(codec::ReadInt(value, context)));
    }
  }
  static std::string TypeName() { return "enum " + codec::TypeNameOf(typeid(E)); }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const nlohmann::json& value, LoadContext& context) {
    float v[2];
    codec::ReadFloats(value, context, v, 2, "[x, y]");
    out.x = v[0];
    out.y = v[1];
  }
  static std::string TypeName() { return "Vector2"; }
};

template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const nlohmann::json& value, LoadContext& context) {
    float v[3];
    codec::ReadFloats(value, context, v, 3, "[x, y, z]");
    out.x = v[0];
    out.y = v[1];
    out.z = v[2];
  }
  static std::string TypeName() { return "Vector3"; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static void Read(Quaternion& out, const nlohmann::json& value, LoadContext& context) {
    float v[3];
    codec::ReadFloats(value, context, v, 3, "Euler degrees [x, y, z]");
    out = Quaternion::Euler(v[0], v[1], v[2]);
  }
  static std::string TypeName() { return "Quaternion"; }
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& value, LoadContext& context) {
    float v[4];
    codec::ReadColor(value, context, v);
    out.r = v[0];
    out.g = v[1];
    out.b = v[2];
    out.a = v[3];
  }
  static std::string TypeName() { return "Color"; }
};

// A JSON list; the file's list replaces the default one.
template <class X>
struct FieldCodec<std::vector<X>> {
  static void Read(std::vector<X>& out, const nlohmann::json& value, LoadContext& context) {
    if (!value.is_array()) codec::Expected(context, "a list", value);
    out.clear();
    // Sized once: references inside the elements are filled in later, in place.
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      LoadContext::FieldScope at(context, i);
      if constexpr (std::is_same_v<X, bool>) {
        out[i] = codec::ReadBool(value[i], context);
      } else {
        FieldCodec<X>::Read(out[i], value[i], context);
      }
    }
  }
  static std::string TypeName() { return "list<" + FieldCodec<X>::TypeName() + ">"; }
};

}  // namespace qd
