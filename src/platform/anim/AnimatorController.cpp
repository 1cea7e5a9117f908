/*
 * Builds a controller from a JSON document and answers name lookups on it. Parameters are read
 * first, then states, then transitions, because a state may refer to a parameter and a transition
 * to both. Names become vector indices on the way, so the order of the lists must not change after
 * loading. ControllerReader does the typed reads and throws on the first bad entry, so a caller
 * gets a fully checked controller or an exception. The record of keys already asked about is the
 * one part FirstTime changes later.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data/Json.h"
#include "platform/math/TextFormat.h"

namespace qd {

namespace {

using JsonValue = nlohmann::json;

// Reads one document, failing with "<file>: <place>: <reason>".
class ControllerReader {
 public:
  explicit ControllerReader(const std::string& file) : file(file) {}

  // Being noreturn, it lets value-returning functions such as ParseType end in a call to it
  // without a return statement.
  [[noreturn]] void Fail(const std::string& place, const std::string& reason) const {
    // Names in the place and the reason come from the file: shown escaped.
    throw std::runtime_error(TextFormat::Shown(file + ": " + place + ": " + reason));
  }

  // Refuses misspelled keys: "lenght" on a state fails here instead of quietly leaving the length
  // at its default. It also proves that the value is an object, which the find calls in the
  // readers below rely on, so it has to run first on each entry.
  void OnlyKeys(const JsonValue& value, const std::string& place, std::initializer_list<const char*> keys) const {
    if (!value.is_object()) Fail(place, "expected an object");
    for (const auto& [key, item] : value.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) Fail(place + "." + key, "unknown key");
    }
  }

  // A missing list counts as an empty one. The result refers into the document, or to a static
  // empty array that outlives the call, so the document must stay alive while the list is read.
  const JsonValue& List(const JsonValue& doc, const char* key) const {
    static const JsonValue empty = JsonValue::array();
    auto it = doc.find(key);
    if (it == doc.end()) return empty;
    if (!it->is_array()) Fail(key, "expected a list");
    return *it;
  }

  // `required` governs absence only: an empty string passes even when required, and a value of
  // another type fails even when optional.
  std::string Text(const JsonValue& value, const std::string& place, const char* key, bool required) const {
    auto it = value.find(key);
    if (it == value.end()) {
      if (required) Fail(place, std::string("missing \"") + key + "\"");
      return {};
    }
    if (!it->is_string()) Fail(place + "." + key, "expected a string");
    return it->get<std::string>();
  }

  // Only JSON true and false are accepted; 0, 1, null or "true" fail rather than being converted.
  bool Flag(const JsonValue& value, const std::string& place, const char* key, bool fallback) const {
    auto it = value.find(key);
    if (it == value.end()) return fallback;
    if (!it->is_boolean()) Fail(place + "." + key, "expected true or false");
    return it->get<bool>();
  }

  float Number(const JsonValue& value, const std::string& place, const char* key, float fallback) const {
    auto it = value.find(key);
    if (it == value.end()) return fallback;
    if (!it->is_number()) Fail(place + "." + key, "expected a number");
    const float number = it->get<float>();
    // Tested after narrowing to float, so 1e39, which a double can hold but a float cannot, is
    // refused here too.
    if (!std::isfinite(number)) Fail(place + "." + key, "expected a finite number");
    return number;
  }

  // Gives 0 when the key is absent; a caller for which absence is an error has to test for the key
  // itself, as ParseCondition does.
  int32_t Integer(const JsonValue& value, const std::string& place, const char* key) const {
    auto it = value.find(key);
    if (it == value.end()) return 0;
    // The test goes by how the number is written: 3 is an integer, while 3.0 is parsed as a
    // floating-point number and refused. 2147483648 is one past the range and fails as well.
    if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN || it->get<int64_t>() > INT32_MAX)
      Fail(place + "." + key, "expected a 32-bit integer");
    return static_cast<int32_t>(it->get<int64_t>());
  }

 private:
  // Held by reference, so the string given to the constructor must outlive the reader. In FromJson
  // it is the caller's argument, which lasts for the whole call.
  const std::string& file;
};

// Builds the place text for errors: At("states", 2) gives "states[2]".
std::string At(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

AnimatorController::ParameterType ParseType(const ControllerReader& in, const std::string& text,
                                            const std::string& place) {
  using T = AnimatorController::ParameterType;
  if (text == "float") return T::Float;
  if (text == "int") return T::Int;
  if (text == "bool") return T::Bool;
  if (text == "trigger") return T::Trigger;
  in.Fail(place, "unknown type '" + text + "' (expected float, int, bool or trigger)");
}

// Resolves the parameter name to an index, then lets that parameter's type decide which modes are
// allowed. The controller's parameter list must therefore be complete before any condition is
// parsed.
AnimatorController::Condition ParseCondition(const ControllerReader& in, const AnimatorController& controller,
                                             const JsonValue& value, const std::string& place) {
  using T = AnimatorController::ParameterType;
  using M = AnimatorController::ConditionMode;
  in.OnlyKeys(value, place, {"parameter", "mode", "value"});
  AnimatorController::Condition condition;
  const std::string parameter = in.Text(value, place, "parameter", true);
  condition.parameter = controller.FindParameter(parameter);
  if (condition.parameter < 0) in.Fail(place + ".parameter", "unknown parameter '" + parameter + "'");
  const T type = controller.parameters[static_cast<size_t>(condition.parameter)].type;
  const std::string mode = in.Text(value, place, "mode", true);
  // One legal pairing of mode text and parameter type, with the mode it is stored as.
  struct Allowed {
    const char* text;
    M mode;
    T type;
    bool takesValue;
  };
  // Both text and type must match, which is why "greater" and "less" appear once for float and
  // once for int. "equals" on a float parameter matches no row and ends in the error below. "true"
  // and "trigger" are both stored as If; the parameter's type keeps them apart.
  static constexpr Allowed table[] = {
      {"greater", M::Greater, T::Float, true}, {"less", M::Less, T::Float, true},
      {"greater", M::Greater, T::Int, true},   {"less", M::Less, T::Int, true},
      {"equals", M::Equals, T::Int, true},     {"notEquals", M::NotEquals, T::Int, true},
      {"true", M::If, T::Bool, false},         {"false", M::IfNot, T::Bool, false},
      {"trigger", M::If, T::Trigger, false},
  };
  for (const Allowed& entry : table) {
    if (mode != entry.text || type != entry.type) continue;
    condition.mode = entry.mode;
    if (entry.takesValue) {
      // The number readers would return 0 for a missing key, and the condition would then silently
      // compare against 0.
      if (!value.contains("value")) in.Fail(place, "missing \"value\"");
      // An int parameter's threshold goes through Integer first, so 2.5 is refused instead of
      // becoming a comparison that no integer can equal.
      condition.threshold =
          type == T::Int ? static_cast<float>(in.Integer(value, place, "value")) : in.Number(value, place, "value", 0);
    } else if (value.contains("value")) {
      in.Fail(place + ".value", "mode '" + mode + "' takes no value");
    }
    return condition;
  }
  // Indexed by the numeric value of ParameterType, so the entries must stay in the order float,
  // int, bool, trigger.
  static constexpr const char* modesOf[] = {"greater or less", "equals, notEquals, greater or less", "true or false",
                                            "trigger"};
  in.Fail(place + ".mode", "mode '" + mode + "' does not suit the " + AnimatorController::ParameterTypeName(type) +
                               " parameter '" + parameter + "' (expected " + modesOf[static_cast<int>(type)] + ")");
}

}  // namespace

// A linear scan that returns the first match. FromJson refuses duplicate names, so in a loaded
// controller that match is the only one.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

// The record belongs to the controller, so when two animators share it and meet the same problem,
// only the first gets true. Callers put a prefix such as "path:" in the key so that different
// kinds of warning do not silence each other. The set's transparent comparison looks up the
// string_view directly; a string is built only for a new key.
bool AnimatorController::FirstTime(std::string_view key) {
  if (asked.find(key) != asked.end()) return false;
  asked.emplace(key);
  return true;
}

const char* AnimatorController::ParameterTypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum; the switch covers the four named ones.
  return "unknown";
}

// The whole path goes along as the file name: errors show it in full, while the controller takes
// only its stem as name.
std::unique_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& file) {
  return FromJson(Json::ParseFile(file), file.string());
}

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc,
                                                                 const std::string& fileName) {
  const ControllerReader in(fileName);
  // Checked before anything is looked up in the document, since the lookups need an object.
  in.OnlyKeys(doc, "top level", {"defaultState", "parameters", "states", "transitions", "restartOnEnable"});
  auto controller = std::make_unique<AnimatorController>();
  // "animators/Hero.json" gives "Hero".
  controller->name = std::filesystem::path(fileName).stem().string();
  controller->restartOnEnable = in.Flag(doc, "top level", "restartOnEnable", false);

  const JsonValue& parameters = in.List(doc, "parameters");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string place = At("parameters", i);
    in.OnlyKeys(parameters[i], place, {"name", "type", "default"});
    Parameter p;
    p.name = in.Text(parameters[i], place, "name", true);
    // Looked up before the entry is appended, so it cannot find itself. Unique names are what make
    // an index stand for exactly one parameter.
    if (controller->FindParameter(p.name) >= 0) in.Fail(place + ".name", "parameter '" + p.name + "' is listed twice");
    p.type = ParseType(in, in.Text(parameters[i], place, "type", true), place + ".type");
    // "default" is read as the parameter's own type, and the default fields of the other types
    // keep their zero values.
    switch (p.type) {
      case ParameterType::Float:
        p.defaultFloat = in.Number(parameters[i], place, "default", 0);
        break;
      case ParameterType::Int:
        p.defaultInt = in.Integer(parameters[i], place, "default");
        break;
      case ParameterType::Bool:
        p.defaultBool = in.Flag(parameters[i], place, "default", false);
        break;
      case ParameterType::Trigger:
        if (parameters[i].contains("default")) in.Fail(place + ".default", "a trigger has no default");
        break;
    }
    controller->parameters.push_back(std::move(p));
  }

  const JsonValue& states = in.List(doc, "states");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string place = At("states", i);
    in.OnlyKeys(states[i], place, {"name", "clip", "loop", "length", "curves", "speed", "speedParameter"});
    State s;
    s.name = in.Text(states[i], place, "name", true);
    // "Any" is reserved because a transition's "from" uses it for every state, and an animator
    // reports "" as its state name when it has no state.
    if (s.name.empty() || s.name == "Any") in.Fail(place + ".name", "'" + s.name + "' cannot name a state");
    if (controller->FindState(s.name) >= 0) in.Fail(place + ".name", "state '" + s.name + "' is listed twice");
    s.clip = in.Text(states[i], place, "clip", false);
    s.loop = in.Flag(states[i], place, "loop", false);
    s.length = in.Number(states[i], place, "length", 1);
    // Zero is allowed: a looping state of length 0 wraps at the length of its clip instead.
    if (s.length < 0) in.Fail(place + ".length", "a length cannot be negative");
    if (auto it = states[i].find("curves"); it != states[i].end())
      s.motion = AnimationClip::FromJson(*it, fileName + ": " + place + ".curves");
    s.speed = in.Number(states[i], place, "speed", 1);
    // Without the key the index stays -1, meaning no multiplier. The lookup works only because all
    // parameters were read before the first state.
    if (states[i].contains("speedParameter")) {
      const std::string parameter = in.Text(states[i], place, "speedParameter", true);
      s.speedParameter = controller->FindParameter(parameter);
      if (s.speedParameter < 0 ||
          controller->parameters[static_cast<size_t>(s.speedParameter)].type != ParameterType::Float)
        in.Fail(place + ".speedParameter", "'" + parameter + "' is not a float parameter");
    }
    controller->states.push_back(std::move(s));
  }

  // A named default must exist, even if the state list is empty. Without the key the first state
  // is used, and with no states at all the index stays -1.
  if (doc.contains("defaultState")) {
    const std::string name = in.Text(doc, "top level", "defaultState", true);
    controller->defaultState = controller->FindState(name);
    if (controller->defaultState < 0) in.Fail("defaultState", "unknown state '" + name + "'");
  } else if (!controller->states.empty()) {
    controller->defaultState = 0;
  }

  const JsonValue& transitions = in.List(doc, "transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const std::string place = At("transitions", i);
    const JsonValue& entry = transitions[i];
    in.OnlyKeys(entry, place, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
    Transition t;
    const std::string from = in.Text(entry, place, "from", true);
    const std::string to = in.Text(entry, place, "to", true);
    t.from = from == "Any" ? anyState : controller->FindState(from);
    // anyState and a failed FindState are both -1, so the text has to be compared; testing the
    // index alone would reject every "Any" transition.
    if (from != "Any" && t.from < 0) in.Fail(place + ".from", "unknown state '" + from + "'");
    t.to = controller->FindState(to);
    if (t.to < 0) in.Fail(place + ".to", "unknown state '" + to + "'");
    if (auto it = entry.find("conditions"); it != entry.end()) {
      if (!it->is_array()) in.Fail(place + ".conditions", "expected a list");
      for (size_t c = 0; c < it->size(); ++c)
        t.conditions.push_back(ParseCondition(in, *controller, (*it)[c], place + "." + At("conditions", c)));
    }
    // Kept apart from the number because exitTime reads as 1 when the key is absent, which would
    // look the same as an explicit 1.
    t.hasExitTime = entry.contains("exitTime");
    t.exitTime = in.Number(entry, place, "exitTime", 1);
    if (t.exitTime < 0) in.Fail(place + ".exitTime", "an exit time cannot be negative");
    t.canTransitionToSelf = in.Flag(entry, place, "canTransitionToSelf", false);
    // An empty "conditions" list counts the same as a missing one.
    if (t.conditions.empty() && !t.hasExitTime)
      in.Fail(place, "a transition needs conditions or an exit time (it would fire every frame)");
    controller->transitions.push_back(std::move(t));
  }
  return controller;
}

}  // namespace qd
