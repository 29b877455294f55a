/*
 * Fits a button's width to its text by measuring again every frame, so a changed caption needs no
 * notice. Start finds the element and label once; Update does nothing until the element is known.
 */
#include "ui/ButtonResizing.h"

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/TextMetrics.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ButtonResizing::Start() {
    button_ = node().GetComponent<UIElement>();
    if (!button_) Log::Error("ButtonResizing: \"" + node().name + "\" has no button to size");
    // A label set beforehand wins; otherwise the children are searched in order.
    if (text) return;
    for (const auto& child : node().Children())
        if (Label* label = child->GetComponentInChildren<Label>(true)) {
            text = label;
            return;
        }
}

void ButtonResizing::Update() {
    UIElement* element = button_.get();
    if (!element) return;
    if (text) {
        // A label 80 wide with a padding of 10 gives a width of 90.
        element->size.x = text->preferredWidth() + buttonWidthPadding;
    } else if (const Button* button = dynamic_cast<const Button*>(element)) {
        const Vec2 caption = Engine::Current().textMetrics().Measure(button->text, button->fontSize);
        element->size.x = caption.x + buttonWidthPadding;
    }
}

void ButtonResizing::RemapReferences(const CloneMap& map) {
    text = map.Map(text);
    button_ = map.Map(button_);
}

}  // namespace chipsmith
