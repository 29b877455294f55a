/*
 * Links output pins to input pins and shows hovering by size and colour. The connection operations
 * take the two pins in either order and sort out by type which one drives. Colour goes to the
 * pin's own material, and the renderer is told after each change.
 */
#include "editor/chips/Pin.h"

#include <algorithm>

#include "editor/chips/Chip.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

bool Pin::IsValidConnection(const Pin* pinA, const Pin* pinB) {
    return pinA && pinB && pinA->pinType != pinB->pinType;
}

// An invalid pair is ignored without a report; TryConnect makes the same link and tells the caller
// whether it happened.
void Pin::MakeConnection(Pin* pinA, Pin* pinB) {
    if (!IsValidConnection(pinA, pinB)) return;
    Pin* parent = pinA->pinType == PinType::ChipOutput ? pinA : pinB;
    Pin* child = parent == pinA ? pinB : pinA;
    parent->childPins.push_back(child);
    child->parentPin = parent;
}

bool Pin::TryConnect(Pin* pinA, Pin* pinB) {
    if (!IsValidConnection(pinA, pinB)) return false;
    MakeConnection(pinA, pinB);
    return true;
}

void Pin::RemoveConnection(Pin* pinA, Pin* pinB) {
    LOG_FAIL_IF(!pinA || !pinB, "RemoveConnection needs two pins");
    Pin* parent = pinA->pinType == PinType::ChipOutput ? pinA : pinB;
    Pin* child = parent == pinA ? pinB : pinA;
    auto& children = parent->childPins;
    if (auto it = std::find(children.begin(), children.end(), child); it != children.end()) children.erase(it);
    child->parentPin = nullptr;
}

void Pin::SetScale() {
    const float d = radius * 2;
    node().SetLocalScale({d, d, d});
}

void Pin::MouseEnter() {
    // Grows the pin by a tenth, from 0.215 to 0.2365 across, until MouseExit restores it.
    const float d = interactionRadius * 2;
    node().SetLocalScale({d, d, d});
    SetColour(interactCol);
}

void Pin::MouseExit() {
    SetScale();
    SetColour(defaultCol);
}

void Pin::Awake() {
    currentState.SetOwner(this);
    WatchTransform();
    // Fetched before the first SetColour, which does nothing without a material.
    renderer_ = node().GetComponent<Renderer>();
    if (renderer_) material = &renderer_->material();
    SetColour(defaultCol);
}

void Pin::SetColour(Color c) {
    if (!material) return;
    material->color = c;
    renderer_->MaterialChanged();
}

void Pin::Start() { SetScale(); }

void Pin::OnCopied() {
    material = nullptr;  // the copy fetches its own when it is created
    renderer_ = nullptr;
}

}  // namespace chipsmith
