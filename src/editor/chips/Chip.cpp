/*
 * Keeps a chip's hit area, pin numbering and connections for the editor.
 */
#include "editor/chips/Chip.h"

#include "editor/chips/Pin.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

Vec2 Chip::BoundsSize() {
    // Looked up here as well, so the size can be asked for before Awake has run.
    if (!bounds) bounds = node().GetComponent<BoxCollider2D>();
    LOG_FAIL_IF_V(!bounds, "Chip " + chipName + " has no bounds", Vec2{});
    return bounds->Bounds().Size();
}

void Chip::Awake() { bounds = node().GetComponent<BoxCollider2D>(); }

void Chip::Start() { SetPinIndices(); }

void Chip::ResetConnections() {
    for (Pin* pin : inputPins)
        if (pin->parentPin) Pin::RemoveConnection(pin->parentPin, pin);
    for (Pin* pin : outputPins) {
        // The list is taken off the pin before its children are released; a child that already
        // names another parent keeps it.
        std::vector<Pin*> children = std::move(pin->childPins);
        pin->childPins.clear();
        for (Pin* child : children)
            if (child->parentPin == pin) child->parentPin = nullptr;
    }
}

// Inputs and outputs are each numbered from 0 by list position, so a changed list needs another
// call.
void Chip::SetPinIndices() {
    for (size_t i = 0; i < inputPins.size(); ++i) inputPins[i]->index = static_cast<int>(i);
    for (size_t i = 0; i < outputPins.size(); ++i) outputPins[i]->index = static_cast<int>(i);
}

}  // namespace chipsmith
