#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "app/ScriptPlayer.h"
#include "platform/widgets/InputField.h"

namespace qd::test {
namespace {

class InputFieldTest : public WidgetFixture {
 protected:
  InputFieldTest() {
    Object& object = MakeRect(CanvasObject(), "Field", {0, 0}, {200, 40})->GetObject();
    object.AddComponent<Image>();
    field = object.AddComponent<InputField>();
    field->textComponent = object.AddComponent<Text>();
    field->onValueChanged.AddListener([this](const OpArg& v) { changes.push_back(std::get<std::string>(v)); });
  }

  InputField* field = nullptr;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TextChangesNotifyOnceAndRespectTheLimitInCharacters) {
  field->SetText("abc");
  field->SetText("abc");
  field->characterLimit = 3;
  field->SetText("h\xC3\xA9llo");  // "héllo": the limit keeps "hél", a whole two-byte character
  EXPECT_EQ(field->GetText(), "h\xC3\xA9l");
  EXPECT_EQ(field->textComponent->text, field->GetText());
  EXPECT_EQ(changes, (std::vector<std::string>{"abc", "h\xC3\xA9l"}));
}

TEST_F(InputFieldTest, AClickFocusesTypingAndBackspaceEditReturnEnds) {
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const OpArg& v) { ended.push_back(std::get<std::string>(v)); });
  field->AppendText("ignored");  // not focused yet
  EXPECT_TRUE(events->Click(field->GetObject()));
  EXPECT_TRUE(field->IsFocused());
  field->AppendText("n\xC3\xA9");
  world.input.QueueKey(KeyCode::Backspace, true);
  Step(world);
  EXPECT_EQ(field->GetText(), "n");  // the two-byte character went whole
  world.input.QueueKey(KeyCode::Return, true);
  Step(world);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"n"}));

  field->readOnly = true;
  events->Click(field->GetObject());
  field->AppendText("x");
  EXPECT_EQ(field->GetText(), "n");
}

// What the window and a script type into goes to the field being edited: the selected one
// when it is focused, else any focused one; none once editing ends.
TEST_F(InputFieldTest, TheFocusedFieldIsFoundForTypedText) {
  Object& otherObject = MakeRect(CanvasObject(), "Other", {0, 100}, {200, 40})->GetObject();
  otherObject.AddComponent<Image>();
  auto* other = otherObject.AddComponent<InputField>();
  Step(world);
  EXPECT_EQ(InputField::Focused(world), nullptr);
  other->ActivateInputField();  // focused from code, not selected
  EXPECT_EQ(InputField::Focused(world), other);
  EXPECT_TRUE(events->Click(field->GetObject()));
  EXPECT_EQ(InputField::Focused(world), field) << "the selected field comes first";
  field->GetObject().SetActive(false);
  EXPECT_EQ(InputField::Focused(world), other);
  other->DeactivateInputField();
  EXPECT_EQ(InputField::Focused(world), nullptr);
}

TEST_F(InputFieldTest, AScriptTypesIntoTheSelectedField) {
  ScriptPlayer script = ScriptPlayer::Parse(
      "{\"t\":0,\"text\":\"lost\"}\n"
      "{\"t\":0.5,\"text\":\"ab\"}\n"
      "{\"t\":0.5,\"text\":\"\u00e9\"}\n",
      "typing.jsonl");
  world.AddStage(FrameStage::Input, [&script](World& w) { script.RunFrameActions(w); });
  auto frame = [&](double realTime) {
    script.QueueFrameInput(world, realTime);
    Step(world);
  };
  frame(0);  // nothing is being edited yet: a warning, no text
  EXPECT_TRUE(events->Click(field->GetObject()));
  frame(0.5);
  EXPECT_EQ(field->GetText(), "ab\xC3\xA9");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab\xC3\xA9"}));
  EXPECT_THROW(ScriptPlayer::Parse("{\"t\":0,\"text\":\"\"}", "empty.jsonl"), ScriptPlayer::Error);
}

// A held Backspace repeats as typed "\b"s: each removes the last whole character.
using InputFieldRepeatTest = WidgetFixture;

TEST_F(InputFieldRepeatTest, TypedBackspacesRemoveCharacters) {
  Object& object = MakeRect(CanvasObject(), "Field", {0, 0}, {200, 40})->GetObject();
  object.AddComponent<Image>();
  auto* field = object.AddComponent<InputField>();
  struct Case {
    std::string before;
    std::string typed;
    std::string after;
  };
  const std::vector<Case> cases{
      {"abc", "\b\b", "a"},
      {"n\xC3\xA9", "\b", "n"},  // a two-byte character goes whole
      {"ab", "\b\b\b", ""},      // past the start: stays empty
      {"ab", "c\bd", "abd"},     // typing and repeats mixed, in order
  };
  ASSERT_TRUE(events->Click(object));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " + " + c.typed);
    field->SetText(c.before);
    field->AppendText(c.typed);
    EXPECT_EQ(field->GetText(), c.after);
  }
  field->readOnly = true;
  field->AppendText("\b");
  EXPECT_EQ(field->GetText(), "abd");
}

}  // namespace
}  // namespace qd::test
