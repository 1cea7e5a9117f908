#pragma once
#include "platform/core/EventList.h"
#include "platform/widgets/Selectable.h"

namespace qd {

// A selectable that runs onClick when it is clicked.
class Button : public Selectable {
 public:
  EventList onClick;

  static void Register();

  // Clicks it from code: runs onClick when the button is active, enabled and interactable,
  // as a click by the pointer would.
  void Press();
  void OnClick() override { Press(); }
};

}  // namespace qd
