#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qd {

// The level's exit gate: its trigger volume (a collider on its own object) stays off until
// UnlockGate; then the first body to walk in shows the level summary and fades out, once.
class QFGate : public Component {
 public:
  bool isOpen = false;

  static void Register();
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  // Opens the gate: a level binds it to an event, such as a monster's deathActions.
  void UnlockGate();

 private:
  // The trigger collider on this object (or its first collider), or null.
  Collider* TriggerVolume() const;
  void SetVolume(bool on) const;
};

}  // namespace qd
