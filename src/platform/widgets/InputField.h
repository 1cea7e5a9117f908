#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace qd {

// An editable (or read-only, selectable) line of text shown through a Text. A click focuses
// it; while focused, typed text is appended, Backspace removes the last character and Return
// ends the edit. onValueChanged gets the new text (a string) each time it changes; onEndEdit
// gets it when the edit ends. The window starts the system's text input while some field is
// focused and hands what is typed to Focused(world).
class InputField : public Selectable {
 public:
  ~InputField() override;

  EventList onValueChanged;
  EventList onEndEdit;
  Ref<Text> textComponent;     // shows the text; kept in step with it
  int32_t characterLimit = 0;  // [code points] 0 for no limit
  bool readOnly = false;

  static void Register();
  void Awake() override;
  void OnDisable() override;
  void Update() override;

  const std::string& GetText() const { return text; }
  // Cut to characterLimit; notifies only when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(std::string_view value);
  // Typed input from the backend while focused (UTF-8); ignored when read-only or unfocused.
  // Each '\b' in it removes the last character instead (a held Backspace repeating).
  void AppendText(std::string_view typed);

  bool IsFocused() const { return focused; }
  // The field being edited: the event system's selected one when it is focused, else the
  // first focused live field in creation order; null when none is (cheap then).
  static InputField* Focused(World& world);
  void ActivateInputField();
  void DeactivateInputField();

  void OnClick() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }

 private:
  void Set(std::string_view value, bool notify);
  void SetFocused(bool value);
  // `text` without its last code point.
  std::string WithoutLastCharacter() const;

  static inline int focusedCount = 0;  // focused fields in every world: skips the search when 0

  std::string text;
  bool focused = false;
};

}  // namespace qd
