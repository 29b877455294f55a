/*
 * Keeps a field's text, caret, focus state and typing history together. Focus changes go through
 * the UI system, which calls back GainFocus and LoseFocus. Typed input runs from TypeText to
 * InsertAtCaret or Backspace, and both mark the text as typed before they notify. Handlers get a
 * copy of the text and may change the field, so the caret is brought back into range afterwards.
 */
#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

namespace {
// The text cut to `limit` characters (0: no limit).
std::string Limited(const std::string& t, int limit) {
    if (limit <= 0) return t;
    return t.substr(0, utf8::ByteOffset(t, static_cast<size_t>(limit)));
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }
}  // namespace

int TextField::Length() const { return static_cast<int>(utf8::Length(text_)); }

void TextField::SetText(const std::string& t) {
    const std::string old = text_;
    SetTextWithoutNotify(t);
    // Set from outside, the text is the field's new starting point.
    textAtFocus_ = text_;
    typedSinceFocus_ = hasRedo_ = false;
    // Compared after the limit is applied: with a limit of 3, setting "abcdef" over "abc" raises
    // nothing.
    if (text_ != old) {
        const std::string value = text_;  // handlers may change the text while it is raised
        onValueChanged.Invoke(value);
    }
}

void TextField::SetTextWithoutNotify(const std::string& t) {
    text_ = Limited(t, characterLimit);
    // A shorter text may end before the old caret position.
    caret_ = std::min(caret_, Length());
}

void TextField::SetCaretPosition(int c) { caret_ = std::clamp(c, 0, Length()); }

void TextField::ActivateInputField() {
    if (!interactable || !Visible()) return;
    caret_ = Length();
    engine().ui.SetFocusedField(this);
}

void TextField::DeactivateInputField() {
    // Without this test the call would take focus away from another field.
    if (focused_) engine().ui.SetFocusedField(nullptr);
}

void TextField::GainFocus() {
    focused_ = true;
    textAtFocus_ = text_;
    typedSinceFocus_ = hasRedo_ = false;
    caret_ = Length();
    const std::string value = text_;
    onSelect.Invoke(value);
}

void TextField::LoseFocus(bool notify) {
    // Cleared before the event, so an onEndEdit handler already sees the field unfocused.
    focused_ = false;
    if (!notify) return;
    const std::string value = text_;
    onEndEdit.Invoke(value);
}

void TextField::InsertAtCaret(char32_t c) {
    // A full field drops the character before the validator sees it.
    if (characterLimit > 0 && Length() >= characterLimit) return;
    if (onValidateInput) c = onValidateInput(text_, caret_, c);
    if (c == 0) return;
    std::string encoded;
    utf8::Append(encoded, c);
    // The caret counts characters, while insert needs a byte position.
    text_.insert(utf8::ByteOffset(text_, static_cast<size_t>(caret_)), encoded);
    ++caret_;
    Typed();
    const std::string value = text_;
    onValueChanged.Invoke(value);
    caret_ = std::min(caret_, Length());  // a handler may have shortened the text
}

void TextField::Typed() {
    typedSinceFocus_ = true;
    hasRedo_ = false;
}

void TextField::UndoTyping() {
    if (!CanUndoTyping()) return;
    const std::string typed = text_;
    SetText(textAtFocus_);
    // The redo state is set after SetText, which clears it.
    redoText_ = typed;
    hasRedo_ = true;
    caret_ = Length();
}

void TextField::RedoTyping() {
    if (!CanRedoTyping()) return;
    const std::string start = text_;
    SetText(redoText_);
    // SetText has just made the redone text the starting point; putting the earlier one back lets
    // undo work again. From "ab" with "c" typed, undo gives "ab", redo "abc", and a second undo
    // "ab".
    textAtFocus_ = start;
    typedSinceFocus_ = true;
    caret_ = Length();
}

void TextField::TypeText(const std::string& typed) {
    // Focus is tested for each character, so a handler that ends editing also stops the rest of
    // the input.
    for (size_t pos = 0; pos < typed.size() && focused_; pos += utf8::SequenceLength(typed, pos)) {
        const char32_t c = utf8::Decode(typed, pos);
        // Backspace is itself a control character, so it must be handled before that filter.
        if (c == U'\b')
            Backspace();
        else if (!IsControl(c))
            InsertAtCaret(c);
    }
}

void TextField::Backspace() {
    if (caret_ <= 0) return;
    const size_t from = utf8::ByteOffset(text_, static_cast<size_t>(caret_ - 1));
    text_.erase(from, utf8::SequenceLength(text_, from));
    --caret_;
    Typed();
    const std::string value = text_;
    onValueChanged.Invoke(value);
    caret_ = std::min(caret_, Length());
}

void TextField::PointerUp(Vec2, bool over) {
    if (over) ActivateInputField();
}

}  // namespace chipsmith
