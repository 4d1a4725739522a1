#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuild.h"

// Inside the namespace so that Image and Text name the widgets, not the render types.
namespace engine::ui {

class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        RectTransform::Of(field.Owner()).Place({0, 0}, {360, 800}, {520, 96});
        RectTransform::Of(multi.Owner()).Place({0, 0}, {360, 400}, {520, 300});
        field.onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        field.onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
    }
    void Type(const std::string& text) {
        scene.input->TypeText(text);
        scene.Play(1);
    }
    void Key(engine::Key k) {
        scene.input->TypeKey(k);
        scene.Play(2);
    }
    std::vector<std::string> ended, submitted; // outlive the scene, whose end ends edits
    uitest::UIScene scene;
    Canvas& canvas = CreateCanvas("Canvas");
    InputField& field = CreateInputField("Name", &canvas.Owner(), "Your name");
    InputField& multi = CreateInputField("Notes", &canvas.Owner(), "Notes", true);
};

TEST_F(InputFieldTest, PressFocusesAndTypingEdits) {
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");
    scene.Tap({360, 800});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Type("Zoë");
    Type(" K");
    EXPECT_EQ(field.GetText(), "Zoë K");
    EXPECT_EQ(field.textComponent->text, "Zoë K");
    EXPECT_EQ(field.placeholder->Tint().a, 0); // the placeholder hides behind typed text
    Key(engine::Key::Backspace);
    Key(engine::Key::Backspace);
    Key(engine::Key::Backspace); // removes the two bytes of "ë" at once
    EXPECT_EQ(field.GetText(), "Zo");
    Key(engine::Key::Home);
    Type("A");
    Key(engine::Key::End);
    Type("!");
    EXPECT_EQ(field.GetText(), "AZo!");
    Key(engine::Key::Left);
    Key(engine::Key::Delete);
    EXPECT_EQ(field.GetText(), "AZo");
}

TEST_F(InputFieldTest, ReturnSubmitsASingleLineAndEndsTheEdit) {
    scene.Tap({360, 800});
    Type("Ada\n"); // a pasted line break is dropped in a single-line field
    Key(engine::Key::Return);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ada"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
    Type("more");
    EXPECT_EQ(field.GetText(), "Ada");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndMovesTheFocus) {
    scene.Tap({360, 800});
    Type("x");
    scene.Tap({360, 400});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(multi.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
    Type("line one");
    Key(engine::Key::Return);
    Type("two");
    EXPECT_EQ(multi.GetText(), "line one\ntwo");
    scene.Tap({20, 20}); // on nothing
    EXPECT_FALSE(multi.IsFocused());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field.characterLimit = 3;
    scene.Tap({360, 800});
    Type("ñañu");
    EXPECT_EQ(field.GetText(), "ñañ");
}

TEST_F(InputFieldTest, CaretFollowsTheText) {
    scene.Tap({360, 400});
    Rect empty = multi.CaretRect(1);
    Type("abc");
    Rect after = multi.CaretRect(1);
    EXPECT_GT(after.x, empty.x + 30); // three letters of a 34-unit font
    EXPECT_NEAR(after.y, empty.y, 0.5f);
    Key(engine::Key::Return);
    Rect below = multi.CaretRect(1);
    EXPECT_LT(below.y, after.y - 30); // one line down
    EXPECT_NEAR(below.x, empty.x, 0.5f);
    // A long paragraph wraps: the caret ends up on a lower line, not far to the right.
    Type("the quick brown fox jumps over the lazy dog again and again");
    Rect wrapped = multi.CaretRect(1);
    EXPECT_LT(wrapped.y, below.y - 30);
    EXPECT_LT(wrapped.x, 236); // inside the text box (472 units wide, centred)
}

} // namespace engine::ui
