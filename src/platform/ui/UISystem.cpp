#include "platform/ui/UISystem.h"

#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void UISystem::Add(UIElement* e) {
    if (e->listIndex_ >= 0) return;
    e->listIndex_ = static_cast<int>(elements_.size());
    elements_.push_back(e);
}

// Keeps the registration order, which decides between overlapping elements of equal order.
void UISystem::Remove(UIElement* e) {
    if (e->listIndex_ < 0) return;
    elements_.erase(elements_.begin() + e->listIndex_);
    for (size_t i = static_cast<size_t>(e->listIndex_); i < elements_.size(); ++i)
        elements_[i]->listIndex_ = static_cast<int>(i);
    e->listIndex_ = -1;
    if (pressed_ == e) pressed_ = nullptr;
    if (hovered_ == e) hovered_ = nullptr;
    if (focused_ == e) {
        // The field is going away (disabled or destroyed): no handler should run on it now.
        focused_ = nullptr;
        static_cast<TextField*>(e)->LoseFocus(false);
    }
}

bool UISystem::PointerOverUI(Vec2 screen) const {
    if (pointerOverOverride) return pointerOverOverride(screen);
    for (const UIElement* e : elements_)
        if (e->raycastTarget && e->Visible() && e->ScreenRect().Contains(screen)) return true;
    return false;
}

UIElement* UISystem::ElementAt(Vec2 screen) const {
    UIElement* top = nullptr;
    int topOrder = 0;
    for (UIElement* e : elements_) {
        if (!e->raycastTarget || !e->Visible() || !e->ScreenRect().Contains(screen)) continue;
        const int order = e->EffectiveSortingOrder();
        if (!top || order >= topOrder) {  // later registration wins a tie
            top = e;
            topOrder = order;
        }
    }
    return top;
}

void UISystem::SetFocusedField(TextField* field) {
    if (field == focused_) return;
    TextField* old = focused_;
    focused_ = field;
    if (old) old->LoseFocus(true);
    // A handler of the old field's end of editing may have moved the focus again.
    if (field && focused_ == field) field->GainFocus();
}

void UISystem::SetHovered(UIElement* e) {
    if (e == hovered_) return;
    UIElement* old = hovered_;
    hovered_ = e;
    if (old) old->onPointerExit.Invoke();
    if (e && hovered_ == e) e->onPointerEnter.Invoke();
}

void UISystem::Route(const InputSnapshot& input) {
    const Vec2 p = input.pointer;
    const int primary = static_cast<int>(MouseButton::Left);
    SetHovered(ElementAt(p));

    if (input.buttonDown[primary]) {
        UIElement* target = ElementAt(p);
        if (focused_ && target != focused_) SetFocusedField(nullptr);
        // The end of editing may have hidden or destroyed what lay under the pointer.
        target = ElementAt(p);
        pressed_ = target;
        if (target) target->PointerDown(p);
    } else if (pressed_ && input.buttonHeld[primary] && !(p == lastPointer_)) {
        pressed_->PointerDrag(p);
    }

    if (input.buttonUp[primary] && pressed_) {
        UIElement* released = pressed_;
        pressed_ = nullptr;
        released->PointerUp(p, ElementAt(p) == released);
    }
    lastPointer_ = p;
    RouteKeys(input);
}

void UISystem::RouteKeys(const InputSnapshot& input) {
    if (!focused_) return;
    auto down = [&](Key k) { return input.keysDown.test(static_cast<size_t>(k)); };
    if (!input.text.empty()) focused_->TypeText(input.text);
    // A back-end may report backspace as a typed '\b' as well as a key: act on it once.
    if (focused_ && down(Key::Backspace) && input.text.find('\b') == std::string::npos) focused_->Backspace();
    if (!focused_) return;
    if (down(Key::LeftArrow)) focused_->SetCaretPosition(focused_->caretPosition() - 1);
    if (down(Key::RightArrow)) focused_->SetCaretPosition(focused_->caretPosition() + 1);
    if (down(Key::Home)) focused_->SetCaretPosition(0);
    if (down(Key::End)) focused_->SetCaretPosition(focused_->Length());
}

}  // namespace chipsmith
