/*
 * Edits a line of UTF-8 text by whole code points and shows the result in a Text. Edits go through
 * Set, which cuts, stores, shows and then notifies. Focus changes go through SetFocused, which
 * keeps the shared focusedCount in step so that Focused can return early.
 */
#include "platform/widgets/InputField.h"

#include "platform/core/World.h"
#include "platform/data/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/widgets/EventSystem.h"

namespace qd {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so other bytes start a code point.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Byte length of the first `limit` code points of a UTF-8 text (all of it when shorter).
size_t PrefixOfCodePoints(std::string_view value, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(value[i]))) continue;
    // The cut falls before the first code point past the limit: limit 2 on the bytes 61 C3 A9 62
    // returns 3, keeping the two-byte character whole.
    if (count == limit) return i;
    ++count;
  }
  return value.size();
}

}  // namespace

// A field destroyed while focused must still be taken off the count.
InputField::~InputField() { SetFocused(false); }

void InputField::SetFocused(bool value) {
  // Without this check a repeated call would count the same field twice.
  if (value == focused) return;
  focused = value;
  focusedCount += value ? 1 : -1;
}

InputField* InputField::Focused(World& world) {
  if (focusedCount == 0) return nullptr;
  if (EventSystem* events = EventSystem::Current(world))
    if (auto* field = dynamic_cast<InputField*>(events->GetSelected()))
      if (field->focused && field->IsActiveAndEnabled()) return field;
  // A field focused by calling ActivateInputField directly need not be the selected one, so the
  // search goes on here.
  for (InputField* field : world.FindObjectsOfType<InputField>())
    if (field->focused && field->IsActiveAndEnabled()) return field;
  return nullptr;
}

void InputField::Awake() {
  Selectable::Awake();
  Set(text, false);
}

void InputField::Set(std::string_view value, bool notify) {
  if (characterLimit > 0) value = value.substr(0, PrefixOfCodePoints(value, static_cast<size_t>(characterLimit)));
  // Compared after the cut, so typing into a full field raises no event.
  const bool changed = value != text;
  text = std::string(value);
  if (Text* shown = textComponent.Get()) shown->text = text;
  if (changed && notify) onValueChanged.Invoke(text);
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Set(value, false); }

std::string InputField::WithoutLastCharacter() const {
  if (text.empty()) return text;
  size_t end = text.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  return text.substr(0, end);
}

void InputField::AppendText(std::string_view typed) {
  if (!focused || readOnly || typed.empty()) return;
  // Works through the input in order: "ab\bc" appends "ab", removes the "b", then appends "c",
  // with a separate SetText for each step.
  while (!typed.empty()) {
    const size_t erase = typed.find('\b');
    if (erase != 0) {
      const std::string_view part = typed.substr(0, erase);
      SetText(text + std::string(part));
      typed.remove_prefix(part.size());
    } else {
      SetText(WithoutLastCharacter());
      typed.remove_prefix(1);
    }
  }
}

void InputField::ActivateInputField() {
  if (IsActiveAndEnabled() && IsInteractable()) SetFocused(true);
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  // Focus is dropped before the handlers run, so a handler that calls this again returns at once
  // and the edit ends only once.
  SetFocused(false);
  onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  SetFocused(false);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const Input& input = GetWorld().input;
  if (!readOnly && input.GetKeyDown(KeyCode::Backspace)) SetText(WithoutLastCharacter());
  if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Register() {
  TypeBuilder<InputField> builder("InputField");
  RegisterSelectableFields(builder);
  builder.Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("readOnly", &InputField::readOnly)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Op("SetText", &InputField::SetText)
      .Op("ActivateInputField", &InputField::ActivateInputField)
      .Op("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace qd
