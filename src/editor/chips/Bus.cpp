/*
 * Colours the line for its value and finds a free pin for a wire that joins it. A pin handed out
 * still counts as free until it is connected, since freedom is read from its parent or children.
 */
#include "editor/chips/Bus.h"

#include <algorithm>

#include "editor/chips/Pin.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

void Bus::SetCol(int signal) {
    if (!meshRenderer) return;
    Color c = signal == 1 ? palette->onCol : palette->offCol;
    // Tested last, because the choice above gives -1 the off colour.
    if (signal == HighZ) c = palette->highZCol;
    meshRenderer->material().color = c;
}

Pin* Bus::GetBusConnectionPin(const Pin* wireStartPin, Vec2 connectionPos) {
    const bool fromDriver = wireStartPin && wireStartPin->pinType == Pin::PinType::ChipOutput;
    Pin* pin = fromDriver ? FindUnusedInputPin() : FindUnusedOutputPin();
    if (!pin) return nullptr;
    // The closest point of the horizontal segment through the bus to the connection point.
    const Vec3 centre = node().Position();
    // With the bus at x = 3, the track runs from -97 to 103, so a connection at x = 150 puts the
    // pin at 103.
    const float x = std::clamp(connectionPos.x, centre.x - pinTrackHalfLength, centre.x + pinTrackHalfLength);
    pin->node().SetPosition({x, centre.y, 0});
    return pin;
}

Pin* Bus::FindUnusedInputPin() {
    for (Pin* pin : inputPins)
        if (!pin->parentPin) return pin;
    Log::Info("Ran out of pins");
    return nullptr;
}

Pin* Bus::FindUnusedOutputPin() {
    for (Pin* pin : outputPins)
        if (pin->childPins.empty()) return pin;
    Log::Info("Ran out of pins");
    return nullptr;
}

}  // namespace chipsmith
