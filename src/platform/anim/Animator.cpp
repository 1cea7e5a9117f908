/*
 * Runs a controller's state machine for one object: it keeps the parameter values, the current
 * state and the time in it, and applies the state's curves. Bound() compares the controller
 * reference with the one last bound and rebuilds values and state when it has changed, so the
 * non-const methods that need a controller call it first. Setters and Play change parameters or
 * state at once; Advance then moves time on, takes at most one transition and applies the clips.
 * Parameters lie in values in the controller's order, which lets conditions and speed parameters
 * address them by index.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/Debug.h"
#include "platform/math/TextFormat.h"

namespace qd {

void Animator::Awake() {
  AnimatorSystem::For(GetWorld()).Add(this);
  // Binds a controller assigned before creation, so the default state and parameter values are in
  // place from the start.
  Bound();
}

void Animator::OnEnable() {
  // Only a return after OnDisable can restart the default state.
  if (!wasSwitchedOff) return;
  wasSwitchedOff = false;
  AnimatorController* on = Bound();
  if (on == nullptr || !on->restartOnEnable || on->defaultState < 0) return;
  // Triggers set while it was off belong to the life that ended (a fade-out sent to a screen
  // already switched off): the new one starts without them.
  for (Value& v : values)
    if (v.type == ParameterType::Trigger) v.b = false;
  EnterState(on->defaultState, 0);
}

void Animator::OnDisable() { wasSwitchedOff = true; }

// --- controller ------------------------------------------------------------------

AnimatorController* Animator::Bound() {
  // The reference may have been changed directly or its controller may be gone, so both are
  // checked on each call. In the second case the old values and state are dropped once, and
  // boundTo becomes empty.
  AnimatorController* current = controller.Get();
  if (current == nullptr) {
    if (!(boundTo == Handle{})) Bind(nullptr);
    return nullptr;
  }
  if (!(controller.GetHandle() == boundTo)) Bind(current);
  return current;
}

// A const call cannot rebind. Until a non-const call does so, a changed controller counts as none
// here, so that the old state index is not used on the new controller's states.
const AnimatorController* Animator::Bound() const {
  const AnimatorController* current = controller.Get();
  return current != nullptr && controller.GetHandle() == boundTo ? current : nullptr;
}

// Assigning the controller that is already bound leaves state and values untouched, because the
// handles match.
void Animator::SetController(AnimatorController* newController) {
  controller = newController;
  Bound();
}

void Animator::Bind(AnimatorController* newController) {
  boundTo = newController != nullptr ? controller.GetHandle() : Handle{};
  // Values from the previous binding are lost, including those set while there was no controller.
  values.clear();
  state = -1;
  stateTime = 0;
  clips.Reset();
  if (newController == nullptr) return;
  // Keep this order: conditions and speedParameter hold indices into the controller's parameter
  // list and are used on values unchanged.
  for (const auto& p : newController->parameters)
    values.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  state = newController->defaultState;
}

// With a controller the keys are remembered there, so animators sharing it log a problem once
// between them. Without one the key is ignored, and this animator logs a single warning in total.
bool Animator::WarnOnce(AnimatorController* on, const std::string& key, const std::string& message) {
  const bool first = on != nullptr ? on->FirstTime(key) : !warnedNoController;
  if (on == nullptr) warnedNoController = true;
  if (first) Debug::LogWarning(message);
  return first;
}

void Animator::Record(std::string what) {
  history.push_back({GetObject().GetWorld().time.time, std::move(what)});
  if (history.size() > historyLimit) history.pop_front();
}

// --- states ------------------------------------------------------------------------

void Animator::Play(const std::string& stateName) { Play(stateName, -1); }

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  // Recorded before the checks, so the history also shows requests that fail.
  Record("Play:" + stateName);
  AnimatorController* on = Bound();
  if (on == nullptr) {
    WarnOnce(nullptr, "", "Animator.Play: the animator on '" + GetObject().name + "' has no controller");
    return;
  }
  if (layer != -1 && layer != 0) {
    WarnOnce(on, "layer:" + std::to_string(layer),
             "Animator.Play: layer " + std::to_string(layer) + " not found on controller '" + on->name + "'");
    return;
  }
  const int target = on->FindState(stateName);
  if (target < 0) {
    WarnOnce(on, "state:" + stateName,
             "Animator.Play: state '" + stateName + "' not found on controller '" + on->name + "'");
    return;
  }
  // Negative infinity means that no start time was asked for: the current state then plays on, and
  // another one begins at 0. An explicit 0 restarts even the current state.
  const bool keepTime = std::isinf(normalizedTime) && normalizedTime < 0;
  if (keepTime && target == state) return;
  EnterState(target, keepTime || std::isnan(normalizedTime) ? 0.0f : normalizedTime);
}

void Animator::EnterState(int newState, float normalizedTime) {
  state = newState;
  const AnimatorController* on = Bound();
  const float length = on != nullptr ? on->states.at(static_cast<size_t>(newState)).length : 0.0f;
  // normalizedTime is a share of the state's length: 0.5 in a state of 2 s starts at 1 s. Negative
  // values become 0, while values above 1 are kept.
  stateTime = std::max(0.0f, normalizedTime) * length;
  clips.Entered(newState);
}

// Scales only the time at which the curves are read. stateTime does not include this factor, so
// exit times are not affected by it. Needs a current state.
float Animator::ClipSpeed(const AnimatorController& on) const {
  const AnimatorController::State& s = on.states.at(static_cast<size_t>(state));
  if (s.speedParameter < 0) return s.speed;
  return s.speed * values.at(static_cast<size_t>(s.speedParameter)).f;
}

std::string Animator::GetCurrentStateName() const {
  const AnimatorController* on = Bound();
  if (on == nullptr || state < 0) return {};
  return on->states.at(static_cast<size_t>(state)).name;
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorController* on = Bound();
  return on != nullptr && state >= 0 && on->states.at(static_cast<size_t>(state)).name == stateName;
}

float Animator::GetNormalizedTime() const {
  const AnimatorController* on = Bound();
  if (on == nullptr || state < 0) return 0;
  const float length = on->states.at(static_cast<size_t>(state)).length;
  // A state of no length is over as soon as it begins.
  return length > 0 ? stateTime / length : 1.0f;
}

// --- parameters --------------------------------------------------------------------

Animator::Value* Animator::Slot(const char* call, const std::string& name, ParameterType type) {
  // Binding comes before the search, because it may rebuild values.
  AnimatorController* on = Bound();
  for (Value& v : values) {
    if (v.name != name) continue;
    // Names decide first, so a parameter of the wrong type is refused and not added a second time.
    if (v.type == type) return &v;
    WarnOnce(on, std::string("type:") + name,
             std::string("Animator.") + call + ": parameter '" + name + "' has type " +
                 AnimatorController::ParameterTypeName(v.type) +
                 (on != nullptr ? " on controller '" + on->name + "'" : " on '" + GetObject().name + "'"));
    return nullptr;
  }
  if (on != nullptr) {
    WarnOnce(on, "parameter:" + name,
             std::string("Animator.") + call + ": parameter '" + name + "' not found on controller '" + on->name + "'");
    return nullptr;
  }
  WarnOnce(nullptr, "",
           std::string("Animator.") + call + ": the animator on '" + GetObject().name + "' has no controller");
  // Without a controller the parameter is created on demand, so a getter can read back what was
  // set. The returned pointer lasts only until values grows again; callers use it at once.
  values.push_back({name, type});
  return &values.back();
}

// Searches the values of the last binding without checking for a newer controller. A missing name
// and a wrong type both give null, which the getters turn into 0 or false without a warning.
const Animator::Value* Animator::Find(std::string_view name, ParameterType type) const {
  for (const Value& v : values)
    if (v.name == name && v.type == type) return &v;
  return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
  Record("SetTrigger:" + name);
  // The trigger stays set until a transition that uses it is taken, ResetTrigger clears it, or a
  // restart or rebinding discards it.
  if (Value* v = Slot("SetTrigger", name, ParameterType::Trigger)) v->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  Record("ResetTrigger:" + name);
  if (Value* v = Slot("ResetTrigger", name, ParameterType::Trigger)) v->b = false;
}

// A float set to the value it has is not recorded: walkers set their speeds every frame.
void Animator::SetFloat(const std::string& name, float value) {
  Value* v = Slot("SetFloat", name, ParameterType::Float);
  if (v != nullptr && v->f == value) return;
  Record("SetFloat:" + name + "=" + TextFormat::FloatToText(value));
  if (v != nullptr) v->f = value;
}

void Animator::SetInteger(const std::string& name, int32_t value) {
  Record("SetInteger:" + name + "=" + std::to_string(value));
  if (Value* v = Slot("SetInteger", name, ParameterType::Int)) v->i = value;
}

void Animator::SetBool(const std::string& name, bool value) {
  Record("SetBool:" + name + "=" + (value ? "true" : "false"));
  if (Value* v = Slot("SetBool", name, ParameterType::Bool)) v->b = value;
}

float Animator::GetFloat(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Float);
  return v != nullptr ? v->f : 0.0f;
}

int32_t Animator::GetInteger(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Int);
  return v != nullptr ? v->i : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Bool);
  return v != nullptr && v->b;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Value* v = Find(name, ParameterType::Trigger);
  return v != nullptr && v->b;
}

// --- the frame step ----------------------------------------------------------------

bool Animator::ConditionHolds(const AnimatorController::Condition& condition) const {
  using M = AnimatorController::ConditionMode;
  const Value& v = values.at(static_cast<size_t>(condition.parameter));
  // Ints compare as ints: the threshold came from an integer in the file.
  const bool isInt = v.type == ParameterType::Int;
  const auto threshold = static_cast<int64_t>(condition.threshold);
  switch (condition.mode) {
    case M::If:
      return v.b;
    case M::IfNot:
      return !v.b;
    case M::Greater:
      return isInt ? v.i > threshold : v.f > condition.threshold;
    case M::Less:
      return isInt ? v.i < threshold : v.f < condition.threshold;
    case M::Equals:
      return v.i == threshold;
    case M::NotEquals:
      return v.i != threshold;
  }
  return false;
}

// exitTime counts in state lengths: 0.75 of a 2 s state is due at 1.5 s. A value above 1 works
// too, since stateTime runs on past the end.
bool Animator::ExitTimeReached(const AnimatorController& on, float exitTime) const {
  const float length = on.states.at(static_cast<size_t>(state)).length;
  // Due a hair early, as waits are, so a 0.5 s state at 60 frames a second ends on frame 30.
  return length <= 0 || stateTime + static_cast<float>(Time::dueTolerance) >= exitTime * length;
}

bool Animator::TryTransition(AnimatorController& on, const AnimatorController::Transition& transition) {
  if (transition.from == AnimatorController::anyState) {
    // Without this check an "Any" transition whose conditions stay true would restart its own
    // target at each step.
    if (transition.to == state && !transition.canTransitionToSelf) return false;
  } else if (transition.from != state) {
    return false;
  }
  if (transition.hasExitTime && !ExitTimeReached(on, transition.exitTime)) return false;
  for (const auto& condition : transition.conditions)
    if (!ConditionHolds(condition)) return false;
  // Triggers are cleared only after all conditions have held, so a transition that fails on
  // another condition leaves them set for later.
  for (const auto& condition : transition.conditions) {
    Value& v = values.at(static_cast<size_t>(condition.parameter));
    if (v.type == ParameterType::Trigger) v.b = false;
  }
  // The name must be taken before EnterState overwrites state.
  const std::string from = state >= 0 ? on.states.at(static_cast<size_t>(state)).name : std::string("Any");
  EnterState(transition.to, 0);
  Record("Transition:" + from + "->" + on.states.at(static_cast<size_t>(state)).name);
  return true;
}

void Animator::Advance(float seconds) {
  AnimatorController* on = Bound();
  if (on == nullptr || state < 0) return;
  // A negative speed runs the time backwards, but no further than 0.
  stateTime = std::max(0.0f, stateTime + seconds * speed);
  // "Any" transitions win over the current state's own.
  bool moved = false;
  // The first pass tries only "Any" transitions, the second only those of the current state, each
  // in list order. After one is taken both loops end, so a chain of states needs one step per
  // link.
  for (int pass = 0; pass < 2 && !moved; ++pass)
    for (const auto& transition : on->transitions)
      if ((transition.from == AnimatorController::anyState) == (pass == 0) && TryTransition(*on, transition)) {
        moved = true;
        break;
      }
  // Comes after the transitions, so a newly entered state shows its values at time 0 in this same
  // step. The clip time is a product and not a running sum: 2 s in the state at clip speed 1.5
  // reads the curves at 3 s.
  clips.Apply(GetObject(), *on, state, stateTime * ClipSpeed(*on));
}

// Play is overloaded, so the cast selects the version that takes a name alone.
void Animator::Register() {
  TypeBuilder<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace qd
