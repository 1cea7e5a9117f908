#pragma once
#include <string>

#include "platform/core/EventList.h"
#include "platform/data/FieldCodec.h"

namespace qd {

// A list of bindings:
//   [{"target": {"ref": "Gate"}, "component": "QFGate", "operation": "UnlockGate"},
//    {"target": {"ref": "Hud"}, "component": "QFLevelProgression", "operation": "SetLevel", "arg": 3}]
// The component type, the operation and the argument's type are checked against the
// registration, and the target must carry that component.
template <>
struct FieldCodec<EventList> {
  static void Read(EventList& out, const nlohmann::json& value, LoadContext& context);
  static std::string TypeName() { return "EventList"; }
};

}  // namespace qd
