/*
 * Invokes onClick for a press that the button's state allows, and registers the type with its
 * field and operation.
 */
#include "platform/widgets/Button.h"

#include "platform/data/TypeBuilder.h"

namespace qd {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::Register() {
  TypeBuilder<Button> builder("Button");
  RegisterSelectableFields(builder);
  builder.Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

}  // namespace qd
