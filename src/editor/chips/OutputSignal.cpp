/*
 * Starts an output signal showing 0 and keeps its name and its pin's name the same.
 */
#include "editor/chips/OutputSignal.h"

#include "editor/chips/Pin.h"

namespace chipsmith {

void OutputSignal::Start() {
    SetPinIndices();
    SetDisplayState(0);
}

void OutputSignal::UpdateSignalName(const std::string& newName) {
    signalName = newName;
    if (!inputPins.empty()) inputPins[0]->pinName = newName;
}

}  // namespace chipsmith
