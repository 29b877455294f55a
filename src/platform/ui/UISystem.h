#pragma once

#include <functional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

class TextField;

// The visible controls, the pointer-over-interface test, and the headless routing of pointer
// and keyboard input to controls.
class UISystem {
public:
    const std::vector<UIElement*>& Elements() const { return elements_; }

    // True when the screen point is over a visible control that takes the pointer.
    bool PointerOverUI(Vec2 screen) const;
    // The topmost visible control under a screen point.
    UIElement* ElementAt(Vec2 screen) const;

    // A back-end with real widgets answers the pointer test itself.
    std::function<bool(Vec2)> pointerOverOverride;

    TextField* FocusedField() const { return focused_; }
    void SetFocusedField(TextField* field);

    // Routes the frame's input to controls (headless back-end), in this order: the pointer's
    // enter/leave, a primary press (which also ends the editing of a focused field pressed
    // outside), a drag while held, the release (a click when still over the pressed control),
    // then typed text, Backspace and caret keys to the focused field.
    void Route(const InputSnapshot& input);
    // The keyboard part of Route alone, for a back-end whose widgets take the pointer
    // themselves: typed text, Backspace and caret keys to the focused field.
    void RouteKeys(const InputSnapshot& input);
    UIElement* Hovered() const { return hovered_; }
    UIElement* Pressed() const { return pressed_; }

private:
    friend class UIElement;
    void Add(UIElement* e);
    void Remove(UIElement* e);

    std::vector<UIElement*> elements_;
    void SetHovered(UIElement* e);

    UIElement* pressed_ = nullptr;
    UIElement* hovered_ = nullptr;
    TextField* focused_ = nullptr;
    Vec2 lastPointer_;
};

}  // namespace chipsmith
