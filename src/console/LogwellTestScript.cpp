#include "console/LogwellTestScript.h"

#include "console/NotImplementedError.h"
#include "console/NullReferenceError.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/log/Debug.h"

namespace qd {

void LogwellTestScript::Register() { TypeBuilder<LogwellTestScript>("LogwellTestScript"); }

void LogwellTestScript::Update() {
  const Input& input = GetWorld().input;
  if (input.GetKeyDown(KeyCode::F1)) Debug::Log("F1");
  if (input.GetKeyDown(KeyCode::F2)) Debug::LogWarning("F2");
  if (input.GetKeyDown(KeyCode::F3)) Debug::LogError("F3");
  if (input.GetKey(KeyCode::F4)) Debug::LogError("holding F4");
  // Thrown out of the tick on purpose: the engine reports them, and the tick ends here.
  if (input.GetKeyDown(KeyCode::F5)) throw NotImplementedError("Some message");
  if (input.GetKeyDown(KeyCode::F6)) throw NullReferenceError("a reference was used while empty");
}

}  // namespace qd
