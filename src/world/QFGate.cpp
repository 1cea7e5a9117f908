#include "world/QFGate.h"

#include <vector>

#include "flow/QFGameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace qd {

void QFGate::Register() {
  TypeBuilder<QFGate>("QFGate").Field("isOpen", &QFGate::isOpen).Op("UnlockGate", &QFGate::UnlockGate);
}

Collider* QFGate::TriggerVolume() const {
  const std::vector<Collider*> colliders = GetObject().GetComponents<Collider>();
  for (Collider* collider : colliders)
    if (collider->isTrigger) return collider;
  return colliders.empty() ? nullptr : colliders.front();
}

void QFGate::SetVolume(bool on) const {
  if (Collider* volume = TriggerVolume()) volume->SetEnabled(on);
}

void QFGate::Start() { SetVolume(false); }

void QFGate::UnlockGate() {
  isOpen = true;
  SetVolume(true);
  if (Animator* animator = GetComponent<Animator>()) animator->Play("Open");
}

void QFGate::OnTriggerEnter(Collider& /*other*/) {
  // Any body: in play only the opened gate's volume is on, and the hero is what walks in.
  if (QFGameController* controller = GetWorld().FindObjectOfType<QFGameController>()) {
    controller->LevelSummary();
    controller->FadeOut();
  }
  // Switched off at once: the physics step drops any further entry of this step too.
  SetVolume(false);
}

}  // namespace qd
