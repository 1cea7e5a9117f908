#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"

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

}  // namespace
}  // namespace qd::test
