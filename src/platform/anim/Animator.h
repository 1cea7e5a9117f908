#pragma once
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// Runs an animation state machine: the current state, its time, and parameter values, on the
// states and transitions of its controller. Once a frame, at the navigation-and-animation
// step (frame step 7, after the ticks and delayed calls), a live animator advances its state
// time and takes the first transition whose conditions hold: transitions from "Any" first,
// then those from the current state, in file order, at most one a frame. Triggers a
// transition used are consumed. Then the state it is in writes its clip onto the object and
// its descendants; what that clip does not animate keeps its value.
//
// What the animator was told and did is kept in `history`.
// Calls work whether or not the animator is live; a disabled one does not advance.
// Unknown states and parameters, a missing controller, and clip paths or properties that find
// no target are warned about once each (per controller).
class Animator : public Component {
 public:
  enum class UpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };
  using ParameterType = AnimatorController::ParameterType;

  struct HistoryEntry {
    double time = 0;   // [s of scaled time since the start] when it happened
    std::string what;  // "Play:Spawn", "SetInteger:CameraMode=2", "SetTrigger:FadeIn", "Transition:Idle->Run"
  };
  static constexpr size_t historyLimit = 1024;  // oldest entries go first beyond this

  Ref<AnimatorController> controller;
  float speed = 1;  // multiplies the state time's advance
  UpdateMode updateMode = UpdateMode::Normal;
  std::deque<HistoryEntry> history;

  static void Register();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts a state from its beginning; playing the state it is already in goes on from where
  // it is. With a normalizedTime (0 = start, 1 = end) it starts there, even when already in it.
  // Layer -1 or 0: there is one layer.
  void Play(const std::string& stateName);
  void Play(const std::string& stateName, int layer, float normalizedTime = -std::numeric_limits<float>::infinity());

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int32_t value);
  void SetBool(const std::string& name, bool value);
  // 0 / false for parameters the controller does not have.
  float GetFloat(std::string_view name) const;
  int32_t GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;

  // "" while there is no state (no controller, or one without states).
  std::string GetCurrentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Time in the current state over its length (1 = one pass through it; grows past 1).
  float GetNormalizedTime() const;

  // Another controller: parameters take its defaults and the state its default state.
  void SetController(AnimatorController* newController);
  // One frame's advance by `seconds` [s of the animator's clock]; the frame step calls it.
  void Advance(float seconds);

 private:
  struct Value {
    std::string name;
    ParameterType type = ParameterType::Float;
    float f = 0;
    int32_t i = 0;
    bool b = false;  // bool value, or trigger set
  };

  AnimatorController* Bound();
  const AnimatorController* Bound() const;
  void Bind(AnimatorController* newController);
  void Record(std::string what);
  // The value slot for a write, or null (after a one-time warning) when the controller lacks
  // the parameter or it has another type. Without a controller, slots are made on demand.
  Value* Slot(const char* call, const std::string& name, ParameterType type);
  const Value* Find(std::string_view name, ParameterType type) const;
  bool WarnOnce(AnimatorController* on, const std::string& key, const std::string& message);
  bool ConditionHolds(const AnimatorController::Condition& condition) const;
  bool ExitTimeReached(const AnimatorController& on, float exitTime) const;
  bool TryTransition(AnimatorController& on, const AnimatorController::Transition& transition);
  void EnterState(int state, float normalizedTime);
  float ClipSpeed(const AnimatorController& on) const;

  Handle boundTo;  // the controller the values and state belong to
  std::vector<Value> values;
  int state = -1;       // index into the controller's states
  float stateTime = 0;  // [s] since the current state began
  bool warnedNoController = false;
  bool wasSwitchedOff = false;  // OnDisable ran since the last OnEnable
  ClipPlayer clips;
};

}  // namespace qd
