#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/data/Asset.h"

namespace qd {

// An animation state machine as content (content/animators/<name>.json): named states,
// typed parameters with defaults, and transitions on parameters. Shared by the animators that
// use it; each animator keeps its own state and parameter values.
//
//   {"defaultState": "Idle",
//    "parameters": [{"name": "CameraMode", "type": "int", "default": 1}, {"name": "FadeIn", "type": "trigger"}],
//    "states": [{"name": "Idle", "clip": "idle", "loop": true, "length": 1.0},
//               {"name": "Fade", "length": 0.5, "curves": [{"property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5,
//               1]]}]},
//               {"name": "Run", "loop": true, "length": 0.8, "speedParameter": "RunSpeed"}],
//    "transitions": [{"from": "Any", "to": "Fade", "conditions": [{"parameter": "FadeIn", "mode": "trigger"}]},
//                    {"from": "Fade", "to": "Idle", "exitTime": 1.0}]}
//
// Condition modes by parameter type: float "greater"/"less"; int "equals"/"notEquals"/
// "greater"/"less"; bool "true"/"false"; trigger "trigger". A transition needs conditions, an
// exit time, or both.
//
// A state's "curves" are its clip (see AnimationClip). The clip plays at the state's time times
// its "speed" (default 1) times the float parameter "speedParameter" if it names one; a looping
// state wraps it at its length, others hold the last key. "restartOnEnable": true at the top
// level sends an animator back to the default state, from its start, whenever its object comes
// back to life after being switched off; its triggers are cleared, other parameters kept.
class AnimatorController : public Asset {
 public:
  enum class ParameterType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
  enum class ConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEquals = 5 };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
  };
  struct State {
    std::string name;
    std::string clip;  // id of the clip it plays; may be empty
    bool loop = false;
    float length = 1;         // [s] of the clip at speed 1
    AnimationClip motion;     // what it shows while it plays: its "curves"
    float speed = 1;          // the clip's time over the state's time
    int speedParameter = -1;  // index of a float parameter that multiplies speed, or -1
  };
  struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;  // integers are exact in a float up to 2^24, far past any content value
  };
  static constexpr int anyState = -1;
  struct Transition {
    int from = anyState;  // index into states, or anyState
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state (1 = its end)
    // From "Any" only: whether it may restart the state it is already in (default no).
    bool canTransitionToSelf = false;
  };

  std::string name;  // the file's name without ".json"
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = -1;  // index into states; -1 when there are none
  bool restartOnEnable = false;

  // -1 when absent.
  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;

  // True the first time it is asked about `key`: animators use it to warn once per controller.
  bool FirstTime(std::string_view key);

  // Throws an exception whose message is one line naming the file and the place
  // ("animators/Hero.json: transitions[2].conditions[0]: unknown parameter 'Speed'").
  // For AssetLibrary::RegisterLoader<AnimatorController>.
  static std::unique_ptr<AnimatorController> Load(const std::filesystem::path& file);
  // `fileName` names the file in errors; the controller is named after its stem.
  static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& doc, const std::string& fileName);

  static const char* ParameterTypeName(ParameterType type);

 private:
  std::set<std::string, std::less<>> asked;
};

}  // namespace qd
