/*
 * Reads animation curves from JSON into a clip and computes a curve's value at a given time.
 * FromJson checks each entry and throws at the first bad one, naming its place, so a clip exists
 * only if its whole list is valid. Sample relies on those checks: at least one key per curve and
 * times that strictly grow. ParseProperty and Width share one table of property names and
 * components.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace qd {

namespace {

using P = AnimationClip::Property;

// Empty components mean a single value without a suffix, such as an alpha or a flag.
struct PropertyName {
  const char* name;
  P property;
  const char* components;  // suffix letters, in order
};

// No name here is the start of another, so the order of the rows does not matter to the prefix
// search. A new property needs a row here, a place in the error text of FromJson and, if it is
// on/off, in IsFlag.
constexpr PropertyName propertyNames[] = {
    {"Object.active", P::Active, ""},
    {"Transform.localPosition", P::LocalPosition, "xyz"},
    {"Transform.localScale", P::LocalScale, "xyz"},
    {"Transform.localEulerAngles", P::LocalEulerAngles, "xyz"},
    {"RectTransform.anchoredPosition", P::AnchoredPosition, "xy"},
    {"RectTransform.sizeDelta", P::SizeDelta, "xy"},
    {"Graphic.color", P::GraphicColor, "rgba"},
    {"MeshRenderer.color", P::MeshColor, "rgba"},
    {"SpriteRenderer.color", P::SpriteColor, "rgba"},
    {"CanvasGroup.alpha", P::CanvasAlpha, ""},
    {"CanvasGroup.interactable", P::CanvasInteractable, ""},
    {"CanvasGroup.blocksRaycasts", P::CanvasBlocksRaycasts, ""},
};

[[noreturn]] void Fail(const std::string& place, const std::string& reason) {
  throw std::runtime_error(place + ": " + reason);
}

// Finds "Name" or "Name.c"; false when unknown.
bool ParseProperty(const std::string& text, AnimationClip::Curve& curve) {
  for (const PropertyName& entry : propertyNames) {
    const std::string_view name = entry.name;
    if (text.compare(0, name.size(), name) != 0) continue;
    const std::string_view rest = std::string_view(text).substr(name.size());
    const std::string_view letters = entry.components;
    curve.property = entry.property;
    // The bare name animates the property in full: "Graphic.color" gives first 0 and count 4, and
    // a property without components gets count 1.
    if (rest.empty()) {
      curve.first = 0;
      curve.count = std::max<int>(1, static_cast<int>(letters.size()));
      return true;
    }
    // "Graphic.color.a" gives first 3 and count 1. A letter that the property lacks, as in
    // "RectTransform.sizeDelta.z", matches no row and ends as unknown.
    if (rest.size() == 2 && rest[0] == '.' && letters.find(rest[1]) != std::string_view::npos) {
      curve.first = static_cast<int>(letters.find(rest[1]));
      curve.count = 1;
      return true;
    }
  }
  return false;
}

// Flags may be written as true/false or as a number; other properties accept numbers only.
float KeyNumber(const nlohmann::json& value, const std::string& place, bool flag) {
  if (flag && value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
  if (!value.is_number()) Fail(place, flag ? "expected a number or true/false" : "expected a number");
  const float number = value.get<float>();
  // A number can be valid in the file and still be too large for a float, so the check follows the
  // conversion.
  if (!std::isfinite(number)) Fail(place, "expected a finite number");
  return number;
}

}  // namespace

// Gives the width of the whole property, whatever part a curve animates: 4 for a colour even if
// the curve has only ".a" and a count of 1.
int AnimationClip::Width(Property property) {
  for (const PropertyName& entry : propertyNames)
    if (entry.property == property)
      return std::max<int>(1, static_cast<int>(std::string_view(entry.components).size()));
  return 1;
}

bool AnimationClip::IsFlag(Property property) {
  return property == P::Active || property == P::CanvasInteractable || property == P::CanvasBlocksRaycasts;
}

void AnimationClip::Sample(const Curve& curve, float time, Values& out) {
  const std::vector<Key>& keys = curve.keys;
  // Keys are few (a handful per curve): a linear scan beats anything cleverer.
  size_t next = 0;
  while (next < keys.size() && keys[next].time <= time) ++next;
  // Three cases hold a key's value: before the first key, from the last key on, and after a step
  // key. The first takes key 0, the others the key just passed. An empty key list would be read
  // out of bounds here.
  if (next == 0 || next == keys.size() || keys[next - 1].step) {
    const Key& held = keys[next == 0 ? 0 : next - 1];
    for (int i = 0; i < curve.count; ++i) out[static_cast<size_t>(i)] = held.value[static_cast<size_t>(i)];
    return;
  }
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  // For keys [0, 1], [0.5, 1.08] at time 0.25, t is 0.5 and the result 1.04. The divisor cannot be
  // 0, because FromJson rejects equal times. Values fill out from index 0, not from curve.first.
  const float t = (time - a.time) / (b.time - a.time);
  for (size_t i = 0; i < static_cast<size_t>(curve.count); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& curves, const std::string& where) {
  if (!curves.is_array()) Fail(where, "expected a list");
  AnimationClip clip;
  for (size_t c = 0; c < curves.size(); ++c) {
    const nlohmann::json& entry = curves[c];
    const std::string place = where + "[" + std::to_string(c) + "]";
    if (!entry.is_object()) Fail(place, "expected an object");
    // A misspelt key is reported instead of being ignored, which would silently leave the default
    // in force.
    for (const auto& [key, item] : entry.items())
      if (key != "path" && key != "property" && key != "mode" && key != "keys" && key != "fromCurrent")
        Fail(place + "." + key, "unknown key");
    Curve curve;
    if (auto it = entry.find("path"); it != entry.end()) {
      if (!it->is_string()) Fail(place + ".path", "expected a string");
      curve.path = it->get<std::string>();
      if (!curve.path.empty() && (curve.path.front() == '/' || curve.path.back() == '/'))
        Fail(place + ".path", "'" + curve.path + "' cannot start or end with '/'");
    }
    auto property = entry.find("property");
    if (property == entry.end()) Fail(place, "missing \"property\"");
    if (!property->is_string()) Fail(place + ".property", "expected a string");
    curve.propertyName = property->get<std::string>();
    if (!ParseProperty(curve.propertyName, curve))
      Fail(place + ".property", "unknown property '" + curve.propertyName +
                                    "' (expected Object.active, Transform.localPosition/localScale/localEulerAngles, "
                                    "RectTransform.anchoredPosition/sizeDelta, Graphic.color, MeshRenderer.color, "
                                    "SpriteRenderer.color or "
                                    "CanvasGroup.alpha/interactable/blocksRaycasts)");
    const bool flag = IsFlag(curve.property);
    if (auto it = entry.find("mode"); it != entry.end()) {
      const std::string mode = it->is_string() ? it->get<std::string>() : std::string();
      if (mode == "absolute")
        curve.mode = Mode::Absolute;
      else if (mode == "offset")
        curve.mode = Mode::Offset;
      else if (mode == "scale")
        curve.mode = Mode::Scale;
      else
        Fail(place + ".mode", "expected \"absolute\", \"offset\" or \"scale\"");
      // An explicit "absolute" is still accepted for a flag, since it is the default anyway.
      if (flag && curve.mode != Mode::Absolute) Fail(place + ".mode", "a flag takes no mode");
    }
    auto keys = entry.find("keys");
    if (keys == entry.end()) Fail(place, "missing \"keys\"");
    if (!keys->is_array() || keys->empty()) Fail(place + ".keys", "expected a list of [time, value] keys");
    for (size_t k = 0; k < keys->size(); ++k) {
      const nlohmann::json& item = (*keys)[k];
      const std::string at = place + ".keys[" + std::to_string(k) + "]";
      if (!item.is_array() || item.size() < 2 || item.size() > 3)
        Fail(at, "expected [time, value] or [time, value, \"step\"]");
      Key key;
      key.time = KeyNumber(item[0], at + "[0]", false);
      if (key.time < 0) Fail(at + "[0]", "a time cannot be negative");
      // Equal times are refused as well, so a sudden jump is written with "step" on the earlier
      // key and not with two keys at one time.
      if (!curve.keys.empty() && key.time <= curve.keys.back().time)
        Fail(at + "[0]", "times must grow from key to key");
      if (curve.count == 1) {
        if (item[1].is_array()) Fail(at + "[1]", "'" + curve.propertyName + "' takes one number");
        key.value[0] = KeyNumber(item[1], at + "[1]", flag);
      } else {
        // The exact size also keeps the loop below within the four slots of key.value.
        if (!item[1].is_array() || item[1].size() != static_cast<size_t>(curve.count))
          Fail(at + "[1]", "'" + curve.propertyName + "' takes a list of " + std::to_string(curve.count) + " numbers");
        for (size_t i = 0; i < item[1].size(); ++i)
          key.value[i] = KeyNumber(item[1][i], at + "[1][" + std::to_string(i) + "]", flag);
      }
      if (item.size() == 3 && item[2] != "step") Fail(at + "[2]", "expected \"step\"");
      // Flags step even without the word, so Sample never yields a value between on and off.
      key.step = flag || item.size() == 3;
      curve.keys.push_back(key);
    }
    if (auto it = entry.find("fromCurrent"); it != entry.end()) {
      if (!it->is_boolean()) Fail(place + ".fromCurrent", "expected true or false");
      curve.fromCurrent = it->get<bool>();
      if (curve.fromCurrent && flag) Fail(place + ".fromCurrent", "a flag cannot slide");
      // The slide runs from time 0 to the first key, so a first key at 0 would leave it no
      // duration.
      if (curve.fromCurrent && curve.keys.front().time <= 0)
        Fail(place + ".fromCurrent", "the first key needs a time above 0 to slide to");
    }
    // The longest curve sets the length; an empty list gives a clip of length 0.
    clip.length = std::max(clip.length, curve.keys.back().time);
    clip.curves.push_back(std::move(curve));
  }
  return clip;
}

}  // namespace qd
