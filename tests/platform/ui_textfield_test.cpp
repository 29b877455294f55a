/*
 * Checks text editing: gaining and losing focus, typing, the caret, limits, validation and change
 * handlers. The UI system keeps at most one focused field and sends it the typed text and keys of
 * each frame. Handlers write to a shared log, so the tests compare the order of events as well as
 * the result. Text is UTF-8, but the caret and the character limit count whole characters.
 * Notifications come per typed character, and a handler may replace the text while they are
 * running.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ui_test_support.h"

namespace chipsmith::testing {
namespace {

class TextFieldTest : public UiTest {
protected:
    // Belongs to its node in the scene; the fixture just borrows it, and the pointer dies with the
    // node.
    TextField* field = nullptr;
    std::vector<std::string> log;  // "changed:x", "end:x", "select:x"

    void SetUp() override {
        field = Place<TextField>({100, 100, 200, 30});
        Watch(field, "");
    }

    // The prefix is captured by value because the handlers run long after this call has returned.
    // It tells two fields apart in the one log.
    void Watch(TextField* f, const std::string& prefix) {
        f->onValueChanged.Add([this, prefix](const std::string& v) { log.push_back(prefix + "changed:" + v); });
        f->onEndEdit.Add([this, prefix](const std::string& v) { log.push_back(prefix + "end:" + v); });
        f->onSelect.Add([this, prefix](const std::string& v) { log.push_back(prefix + "select:" + v); });
    }

    void TypeFrame(const std::string& text) {
        platform.Type(text);
        platform.Frame();
    }
    // The key goes up after the frame, so it is seen going down in exactly one frame and the next
    // call can press the same key again.
    void KeyFrame(Key k) {
        platform.KeyDown(k);
        platform.Frame();
        platform.KeyUp(k);
    }
};

TEST_F(TextFieldTest, ClickFocusesAndPressOutsideEndsTheEditing) {
    // Set silently, so the log starts with the selection. Focusing puts the caret at the end,
    // which is why the typed "c" is appended.
    field->SetTextWithoutNotify("ab");
    ClickAt({150, 110});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(platform.engine.ui.FocusedField(), field);
    EXPECT_EQ(field->caretPosition(), 2);
    TypeFrame("c");
    ClickAt({150, 110});  // pressing the field itself keeps the focus
    EXPECT_TRUE(field->isFocused());
    ClickAt({600, 600});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(platform.engine.ui.FocusedField(), nullptr);
    // Nothing has the focus now, so this text is discarded.
    TypeFrame("d");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(log, (std::vector<std::string>{"select:ab", "changed:abc", "end:abc"}));
}

TEST_F(TextFieldTest, PressOnAButtonEndsTheEditingBeforeTheButtonSeesIt) {
    auto* button = Place<Button>({400, 100, 100, 30});
    button->onPointerDown.Add([&] { log.push_back("button down"); });
    field->ActivateInputField();
    ClickAt({450, 110});
    // The field ends its editing first, so a button handler that reads the field finds the
    // finished value.
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "end:", "button down"}));
}

TEST_F(TextFieldTest, ActivatingAnotherFieldEndsTheFirst) {
    auto* other = Place<TextField>({100, 200, 200, 30});
    Watch(other, "other ");
    field->ActivateInputField();
    // The first field must end before the second is selected; this order keeps two fields from
    // being in editing at once.
    other->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    TypeFrame("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(other->text(), "x");
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "end:", "other select:", "other changed:x"}));
}

TEST_F(TextFieldTest, DeactivateEndsTheEditingOnce) {
    field->ActivateInputField();
    field->DeactivateInputField();
    // Without focus this does nothing. A second "end:" would make a handler commit the same edit
    // twice.
    field->DeactivateInputField();
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "end:"}));
}

TEST_F(TextFieldTest, FieldThatCannotTakeFocusIgnoresActivation) {
    field->interactable = false;
    field->ActivateInputField();
    ClickAt({150, 110});
    EXPECT_FALSE(field->isFocused());
    // The first half fails for lack of interactable. Restoring it leaves the inactive node as the
    // sole reason for the second refusal.
    field->interactable = true;
    field->node().SetActive(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, HidingTheFocusedFieldDropsTheFocusQuietly) {
    field->ActivateInputField();
    // Hiding is not a finished edit: the focus goes, but no "end:" is raised, so handlers do not
    // commit the text.
    field->node().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(platform.engine.ui.FocusedField(), nullptr);
    TypeFrame("x");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"select:"}));
}

TEST_F(TextFieldTest, DestroyingTheFocusedFieldDropsTheFocus) {
    field->ActivateInputField();
    Destroy(&field->node());
    platform.Frame();
    EXPECT_EQ(platform.engine.ui.FocusedField(), nullptr);
    TypeFrame("x");  // must not reach the freed field
}

TEST_F(TextFieldTest, CaretCountsCharactersNotBytes) {
    field->ActivateInputField();
    // Ten bytes, from characters of one, two, three and four bytes, yet the caret moves by four.
    TypeFrame("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a é € 😀
    EXPECT_EQ(field->caretPosition(), 4);
    field->SetCaretPosition(1);
    TypeFrame("X");
    EXPECT_EQ(field->text(), "aX\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(field->caretPosition(), 2);
    // The caret goes from 2 to 3, past é. Backspace then removes both bytes of é and puts the
    // caret back at 2, leaving valid UTF-8.
    KeyFrame(Key::RightArrow);
    KeyFrame(Key::Backspace);  // removes é whole
    EXPECT_EQ(field->text(), "aX\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(field->caretPosition(), 2);
    KeyFrame(Key::End);
    KeyFrame(Key::Backspace);
    EXPECT_EQ(field->text(), "aX\xE2\x82\xAC");
    KeyFrame(Key::Home);
    KeyFrame(Key::Backspace);  // nothing before the caret
    KeyFrame(Key::LeftArrow);
    EXPECT_EQ(field->text(), "aX\xE2\x82\xAC");
    EXPECT_EQ(field->caretPosition(), 0);
    // Clamped to the length: "aX€" has three characters.
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(TextFieldTest, TypedBackspaceCharacterActsOnce) {
    field->ActivateInputField();
    TypeFrame("abc");
    platform.Type("\b");
    // The character and the key stand for one keystroke, so one letter goes. Two backspace
    // characters in one frame, as typed below, are two deletions: "ab" becomes empty before the z
    // arrives.
    platform.KeyDown(Key::Backspace);  // a back-end reporting both
    platform.Frame();
    EXPECT_EQ(field->text(), "ab");
    TypeFrame("\b\bz\n\t");  // control characters other than backspace are not text
    EXPECT_EQ(field->text(), "z");
}

TEST_F(TextFieldTest, CharacterLimitStopsTypingAndCutsSetText) {
    field->characterLimit = 3;
    field->ActivateInputField();
    // The literal is split because c and d are hex digits and would otherwise extend the escape.
    // The limit of 3 is reached with é, though that is already four bytes, and "cd" is dropped.
    TypeFrame("ab\xC3\xA9" "cd");
    EXPECT_EQ(field->text(), "ab\xC3\xA9");
    field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->caretPosition(), 3);
    field->SetTextWithoutNotify("x");
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(TextFieldTest, ValidationFiltersEachTypedCharacter) {
    struct Seen {
        std::string text;
        int caret;
        char32_t c;
    };
    std::vector<Seen> seen;
    // Runs before each character goes in, with the text and caret as they are at that moment.
    // Returning 0 drops the character and any other result is inserted in its place. After "a"
    // becomes "A", both the dash and é are offered with text "A" and caret 1.
    field->onValidateInput = [&](const std::string& text, int caret, char32_t c) -> char32_t {
        seen.push_back({text, caret, c});
        if (c == U'-') return 0;
        // std::toupper is defined for unsigned char values and EOF, so larger code points are
        // passed through unchanged.
        return c < 128 ? static_cast<char32_t>(std::toupper(static_cast<int>(c))) : c;
    };
    field->ActivateInputField();
    TypeFrame("a-\xC3\xA9");
    EXPECT_EQ(field->text(), "A\xC3\xA9");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].text, "A");
    EXPECT_EQ(seen[1].caret, 1);
    EXPECT_EQ(seen[2].c, U'\u00E9');
    // Dropped characters raise nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "changed:A", "changed:A\xC3\xA9"}));
}

TEST_F(TextFieldTest, SetTextNotifiesOnlyOnChange) {
    field->SetText("a");
    field->SetText("a");
    field->SetTextWithoutNotify("b");
    // The silent call already made the text "b", so this is no change and stays out of the log.
    field->SetText("b");
    field->SetText("");
    EXPECT_EQ(log, (std::vector<std::string>{"changed:a", "changed:"}));
}

// A handler that rewrites the text from inside the change notification, as an input filter
// or an upper-casing name field does.
TEST_F(TextFieldTest, HandlersMayRewriteTheTextWhileItIsTyped) {
    field->onValueChanged.Add([&](const std::string& v) {
        std::string kept;
        for (char c : v)
            if (std::isalnum(static_cast<unsigned char>(c))) kept += c;
        // The silent setter avoids calling this handler again from inside itself. When "-" has
        // made the text "A-", it is cut back to "A" and the caret must follow to 1, or the next
        // letter would go in at a position past the end.
        field->SetTextWithoutNotify(kept);
    });
    auto* upper = Place<TextField>({100, 200, 200, 30});
    upper->onValueChanged.Add([&](const std::string& v) {
        std::string up = v;
        for (auto& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The recursion ends because SetText ignores equal text: "a" is set to "A", the nested
        // call sets "A" again, and nothing more is raised.
        upper->SetText(up);  // notifies again once, with the same text
    });

    field->ActivateInputField();
    TypeFrame("A-B_C!");
    EXPECT_EQ(field->text(), "ABC");
    EXPECT_EQ(field->caretPosition(), 3);

    upper->ActivateInputField();
    TypeFrame("and");
    EXPECT_EQ(upper->text(), "AND");
    EXPECT_EQ(upper->caretPosition(), 3);
}

}  // namespace
}  // namespace chipsmith::testing
