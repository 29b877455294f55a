#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/graphics/TextLabel.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

class Button final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Button)

    std::string text;
    float fontSize = 16;
    Color textColor = Color::Black();
    bool interactable = true;

    Event<> onClick;
    Event<> onPointerDown;

    // What a completed press does: raises onClick when interactable.
    void Click();
    void PointerDown(Vec2) override;
    void PointerUp(Vec2, bool over) override;

private:
    bool pressed_ = false;
};

class Toggle final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Toggle)

    std::string text;
    float fontSize = 16;
    Color textColor = Color::White();
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when the value changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void PointerUp(Vec2, bool over) override;

private:
    bool isOn_ = false;
};

class Slider final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Slider)

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void PointerDown(Vec2 p) override { PointerDrag(p); }
    void PointerDrag(Vec2 p) override;

private:
    float Constrain(float v) const;
    float value_ = 0;
};

class Dropdown final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Dropdown)

    std::vector<std::string> options;
    float fontSize = 16;
    bool interactable = true;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);  // clamped to the options; notifies on change
    void SetValueWithoutNotify(int v);

private:
    int value_ = 0;
};

// A single-line text field. Typed text reaches it while it has keyboard focus.
class TextField final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(TextField)

    std::string placeholder;
    float fontSize = 16;
    Color textColor = Color::Black();
    int characterLimit = 0;  // in characters; 0: none
    bool interactable = true;
    // Filters each typed character (a Unicode code point); return 0 to drop it.
    std::function<char32_t(const std::string& text, int caret, char32_t c)> onValidateInput;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSelect;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);  // notifies on change
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }  // in characters
    void SetCaretPosition(int c);
    void ActivateInputField();    // takes keyboard focus, caret at the end
    void DeactivateInputField();  // gives it up, raising onEndEdit

    // Typed input while focused: characters, and '\b' for backspace. Each character passes the
    // character limit and onValidateInput, goes in at the caret and raises onValueChanged.
    void TypeText(const std::string& utf8);
    void Backspace();
    void PointerUp(Vec2, bool over) override;

    // The field's own undo: what was typed since it got focus is taken back whole, and can be
    // typed again whole until something else is typed.
    bool CanUndoTyping() const { return focused_ && typedSinceFocus_; }
    bool CanRedoTyping() const { return focused_ && hasRedo_; }
    void UndoTyping();
    void RedoTyping();

private:
    friend class UISystem;
    // Focus changes, made only by UISystem::SetFocusedField.
    void GainFocus();
    void LoseFocus(bool notify);
    int Length() const;
    void InsertAtCaret(char32_t c);

    void Typed();

    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    std::string textAtFocus_;
    std::string redoText_;
    bool typedSinceFocus_ = false;
    bool hasRedo_ = false;
};

// A text of many lines that the back-end edits with its own editor (caret, selection, undo,
// clipboard), so keys typed into it never reach the workspace. The model holds the text; one
// line can be marked (an error there).
class TextArea final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(TextArea)

    float fontSize = 16;
    Color textColor = Color::Black();
    std::string placeholder;
    int markedLine = 0;  // 1 for the first line; 0: none
    Event<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    // Notifies on change (the back-end's edits arrive this way too).
    void SetText(const std::string& t) {
        if (t == text_) return;
        text_ = t;
        onValueChanged.Invoke(text_);
    }
    void SetTextWithoutNotify(const std::string& t) { text_ = t; }

private:
    std::string text_;
};

struct TextLink {
    std::string id;
    int firstCharacter = 0;  // in the plain text
    int characterCount = 0;
};

// A text label of the interface. Supports the rich-text tags <b>, <i>, <u>, <s>, <color=#RRGGBB>,
// <size=N>, <line-height=N> and <link="id">, each with its closing tag; any other text between
// angle brackets is shown as it stands.
class Label final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Label)
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 16;
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool richText = true;
    bool bold = false;
    bool alignTop = false;  // the text starts at the top of the rectangle instead of its middle
    bool wordWrap = false;  // lines break between words at the rectangle's width
    // Colours that replace the rich-text colour of single characters, by index into
    // PlainText() (a link's hover colour, for instance).
    std::map<int, Color> characterColors;

    // Raised with the pointer's screen point when a press on the label is released over it;
    // a label takes the pointer only while raycastTarget is on.
    Event<Vec2> onPointerClick;
    void PointerUp(Vec2 p, bool over) override;

    std::string PlainText() const;
    std::vector<TextLink> Links() const;
    Vec2 PreferredSize() const;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }
    // The index into Links() of the link under a screen point, or -1.
    int FindLinkAt(Vec2 screenPoint) const;

    // Set by a back-end with real layout: the rectangle of each link, for FindLinkAt.
    std::function<int(const Label&, Vec2)> linkHitTest;
};

// A scrolling region; its content node holds the scrolled elements.
class ScrollView final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(ScrollView)

    Linked<Node*> content{this};
    bool horizontal = false;
    bool vertical = true;
    float scrollOffset = 0;  // pixels
};

// A plain rectangle; groups controls and paints a background.
class Panel final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Panel)
};

}  // namespace chipsmith
