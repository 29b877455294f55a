/*
 * Turns pointer input into state changes and events for the controls. User input and SetValue or
 * SetIsOn share one path that notifies only on a real change, after the new value is stored, so
 * handlers can read it back.
 */
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace chipsmith {

void Button::Click() {
    if (interactable) onClick.Invoke();
}

void Button::PointerDown(Vec2) {
    pressed_ = interactable;
    onPointerDown.Invoke();
}

void Button::PointerUp(Vec2, bool over) {
    // Cleared before Click runs its handlers; a release off the button cancels the press.
    const bool wasPressed = std::exchange(pressed_, false);
    if (wasPressed && over) Click();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::PointerUp(Vec2, bool over) {
    if (over && interactable) SetIsOn(!isOn_);
}

float Slider::Constrain(float v) const {
    // Ordered first because std::clamp needs low <= high and a slider may run backwards.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Constrain(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::PointerDrag(Vec2 p) {
    if (!interactable) return;
    const Rect r = ScreenRect();
    const float t = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.f, 1.f) : 0.f;
    // With minValue 10 and maxValue 0, a quarter of the width gives 7.5.
    SetValue(minValue + t * (maxValue - minValue));
}

void Dropdown::SetValue(int v) {
    const int old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    // With no options the upper bound stays 0, not -1.
    value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

}  // namespace chipsmith
