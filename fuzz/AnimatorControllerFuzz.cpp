// Animator controllers: any document gives a controller an animator can run, or one error line.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared first and so destroyed last: log lines written while the world is torn down are
  // checked too.
  const qd::fuzz::LogLines logLines;
  // Declared before the world so that it outlives it, because the animator is given only a raw
  // pointer.
  std::unique_ptr<qd::AnimatorController> controller;
  // Only reading and building may throw. An exception from the frames below leaves the function
  // and ends the run as a failure.
  try {
    controller = qd::AnimatorController::FromJson(
        qd::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "animators/Fuzz.json"),
        "animators/Fuzz.json");
  } catch (const std::exception& error) {
    qd::fuzz::RequireOneLine(error.what(), "error");
    return 0;
  }
  qd::World world;
  qd::Animator* animator = world.CreateObject("Animated")->AddComponent<qd::Animator>();
  animator->controller = controller.get();
  // Each parameter goes through all four setters whatever its declared type, so mismatched kinds
  // are exercised as well.
  for (const auto& parameter : controller->parameters) {
    animator->SetTrigger(parameter.name);
    animator->SetBool(parameter.name, true);
    animator->SetFloat(parameter.name, 1);
    animator->SetInteger(parameter.name, 1);
  }
  for (int frame = 0; frame < 20; ++frame) world.Frame(1.0f / 60);
  for (const auto& state : controller->states) {
    animator->Play(state.name);
    world.Frame(0.25f);
  }
  return 0;
}
