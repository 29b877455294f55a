/*
 * Fits a label's plate to its text, then places the label beside its pin.
 */
#include "editor/bars/PinNameDisplay.h"

#include "editor/chips/Pin.h"
#include "platform/graphics/TextLabel.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void PinNameDisplay::Set(const Pin& pin, const std::string& unnamed) {
    if (!nameUI) return;
    nameUI->text = pin.pinName.empty() ? unnamed : pin.pinName;
    const Vec2 textSize = nameUI->PreferredSize();
    const float w = textSize.x + backgroundPadding.x;
    if (background) background->SetLocalScale({w, textSize.y + backgroundPadding.y, 1});
    // The plate's near edge stays 1.5 interaction radii from the pin however long the name is,
    // because half the plate's width is added.
    const float d = (w / 2 + Pin::interactionRadius * 1.5f) * (pin.pinType == Pin::PinType::ChipInput ? -1.f : 1.f);
    node().SetPosition(pin.node().Position() + Vec3{d, 0, -1});
}

}  // namespace chipsmith
