/*
 * Runs a packaged circuit in two halves: ProcessOutput feeds the inner inputs and defers, and
 * ContinueProcessOutput later copies the inner outputs to the outer pins.
 */
#include "workspace/chips/CustomChip.h"

#include "platform/services/Log.h"
#include "workspace/chips/InputSignal.h"
#include "workspace/chips/OutputSignal.h"
#include "workspace/chips/Pin.h"
#include "workspace/chips/Propagation.h"

namespace chipsmith {

void CustomChip::ProcessOutput(std::span<const int> input) {
    // The inner lists may be longer than the pin lists but not shorter, since both halves index
    // them by pin number. ContinueProcessOutput relies on the second check.
    LOG_FAIL_IF(input.size() > inputSignals.size(), "Custom chip " + chipName + " has fewer inner inputs than inputs");
    LOG_FAIL_IF(outputSignals.size() < outputPins.size(), "Custom chip " + chipName + " has fewer inner outputs than outputs");
    for (size_t i = 0; i < input.size(); ++i) inputSignals[i]->SendSignal(input[i]);
    // The outputs are read once the inner circuit has settled.
    Propagation::Defer(this);
}

void CustomChip::ContinueProcessOutput() {
    for (size_t i = 0; i < outputPins.size(); ++i) {
        const auto& innerPins = outputSignals[i]->inputPins;
        LOG_FAIL_IF(innerPins.empty(), "Custom chip " + chipName + " has an inner output without a pin");
        outputPins[i]->ReceiveSignal(innerPins[0]->currentState);
    }
}

// Remapping both lists makes a copy drive its own inner circuit and not the original's.
void CustomChip::RemapReferences(const CloneMap& map) {
    Chip::RemapReferences(map);
    map.MapAll(inputSignals);
    map.MapAll(outputSignals);
}

}  // namespace chipsmith
