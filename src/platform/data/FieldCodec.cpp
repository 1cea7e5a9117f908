/*
 * Checks and converts JSON values into plain C++ values for the field codecs, and words the error
 * when a value does not fit. The Read functions hand a mismatch to Expected, which describes the
 * value and ends in context.Fail. Expected does not return, so the code after a check can rely on
 * what was checked. Arrays passed in for output may be partly written when a read fails.
 */
#include "platform/data/FieldCodec.h"

#include <cmath>
#include <cstdlib>

#include "platform/log/TypeNames.h"

namespace qd::codec {

namespace {

constexpr size_t maxQuoted = 40;

// Gives -1 for a character that is no hex digit, which keeps it apart from the digit 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each channel is two hex digits divided by 255: "#FF8000" gives 1, about 0.502 and 0, with alpha
// left at 1. The nine-character form has a fourth pair, which overwrites that alpha.
bool ParseHexColor(std::string_view text, float rgba[4]) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  rgba[3] = 1.0f;
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    rgba[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return true;
}

}  // namespace

std::string Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::string: {
      const std::string& text = value.get_ref<const std::string&>();
      if (text.size() <= maxQuoted)
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // Counts bytes, not characters. If a three-byte character starts at byte 39, byte 40 is a
      // continuation byte, so keep falls to 39 and the character is dropped whole.
      size_t keep = maxQuoted;
      while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 characters
      std::string cut =
          nlohmann::json(text.substr(0, keep)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // Puts the dots inside the closing quote that dump added.
      cut.insert(cut.size() - 1, "...");
      return cut;
    }
    default:
      return value.dump();
  }
}

void Expected(LoadContext& context, std::string_view what, const nlohmann::json& got) {
  std::string reason = "expected ";
  reason += what;
  reason += ", got ";
  reason += Describe(got);
  context.Fail(reason);
}

std::string TypeNameOf(const std::type_info& type) {
  // Registered types are looked up first, so messages show the name that files use for a
  // component.
  if (const TypeInfo* registered = TypeRegistry::Instance().Find(std::type_index(type)); registered != nullptr)
    return registered->name;
  return TypeNames::Short(type.name());
}

// The indexes must match the cases of ReadArg in the event list codec.
const char* OpArgKind(size_t index) {
  switch (index) {
    case 0:
      return "no argument";
    case 1:
      return "a bool";
    case 2:
      return "an int";
    case 3:
      return "a float";
    case 4:
      return "a string";
    default:
      return "an object";
  }
}

bool ReadBool(const nlohmann::json& value, LoadContext& context) {
  if (!value.is_boolean()) Expected(context, "true or false", value);
  return value.get<bool>();
}

int64_t ReadIntIn(const nlohmann::json& value, LoadContext& context, int64_t low, int64_t high) {
  int64_t result = 0;
  bool whole = true;
  // Tested first, because is_number_integer is also true for unsigned values, and one too large
  // for int64_t would wrap when read as signed.
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    whole = u <= static_cast<uint64_t>(high);
    result = whole ? static_cast<int64_t>(u) : 0;
  } else if (value.is_number_integer()) {
    result = value.get<int64_t>();
  } else if (value.is_number_float()) {
    // 3.0 from a tool that writes every number as a float is still the integer 3.
    const double d = value.get<double>();
    // 2.5 fails the rounding test. The range is tested before the cast, since converting a double
    // that int64_t cannot hold is undefined.
    if (std::nearbyint(d) != d || !(d >= static_cast<double>(low) && d <= static_cast<double>(high)))
      Expected(context, "an integer", value);
    result = static_cast<int64_t>(d);
  } else {
    Expected(context, "an integer", value);
  }
  if (!whole || result < low || result > high)
    Expected(context, "an integer in " + std::to_string(low) + ".." + std::to_string(high), value);
  return result;
}

int32_t ReadInt(const nlohmann::json& value, LoadContext& context) {
  // The cast loses nothing, as ReadIntIn has already refused values outside the 32-bit range.
  return static_cast<int32_t>(ReadIntIn(value, context, INT32_MIN, INT32_MAX));
}

float ReadFloat(const nlohmann::json& value, LoadContext& context) {
  if (!value.is_number()) Expected(context, "a number", value);
  // Whole numbers are accepted too. 1e39 is a valid double but becomes infinity as a float, which
  // the next check refuses.
  const float result = static_cast<float>(value.get<double>());
  if (!std::isfinite(result)) Expected(context, "a number in the float range", value);
  return result;
}

void ReadString(std::string& out, const nlohmann::json& value, LoadContext& context) {
  if (!value.is_string()) Expected(context, "a string", value);
  out = value.get_ref<const std::string&>();
}

void ReadFloats(const nlohmann::json& value, LoadContext& context, float* out, size_t count, std::string_view shape) {
  if (!value.is_array() || value.size() != count) Expected(context, shape, value);
  for (size_t i = 0; i < count; ++i) {
    const nlohmann::json& item = value[i];
    if (!item.is_number()) Expected(context, shape, value);
    out[i] = static_cast<float>(item.get<double>());
    if (!std::isfinite(out[i])) Expected(context, std::string(shape) + " of numbers in the float range", value);
  }
}

void ReadColor(const nlohmann::json& value, LoadContext& context, float rgba[4]) {
  constexpr std::string_view shape = "[r, g, b, a] with each in 0..1, or \"#RRGGBB\" or \"#RRGGBBAA\"";
  if (value.is_string()) {
    if (!ParseHexColor(value.get_ref<const std::string&>(), rgba)) Expected(context, shape, value);
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Expected(context, shape, value);
  // Three numbers leave the colour opaque; a fourth overwrites this.
  rgba[3] = 1.0f;
  for (size_t i = 0; i < value.size(); ++i) {
    const nlohmann::json& item = value[i];
    if (!item.is_number()) Expected(context, shape, value);
    const double d = item.get<double>();
    // Out-of-range channels are refused, not clamped: 255 is an error here, so byte-style colours
    // need the hex form.
    if (!(d >= 0.0 && d <= 1.0)) Expected(context, shape, value);
    rgba[i] = static_cast<float>(d);
  }
}

// Requires exactly one member, so an extra key beside the expected one is an error. The returned
// view points into the JSON value, which must outlive it.
std::string_view ReadTagged(const nlohmann::json& value, LoadContext& context, const char* key,
                            std::string_view shape) {
  if (!value.is_object() || value.size() != 1) Expected(context, shape, value);
  auto found = value.find(key);
  if (found == value.end() || !found->is_string()) Expected(context, shape, value);
  return found->get_ref<const std::string&>();
}

}  // namespace qd::codec
