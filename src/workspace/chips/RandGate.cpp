/*
 * Sends a stored random bit and redraws it when the input rises.
 */
#include "workspace/chips/RandGate.h"

#include "platform/services/Random.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

void RandGate::ProcessOutput(std::span<const int> input) {
    if (!CheckPins(input, 1, 1)) return;
    if (input[0] == 1 && !output) {
        output = true;
        signal = Random::Range(0, 2);
        outputPins[0]->ReceiveSignal(signal);
    }
    // Rearms the draw: inputs 1, 1, 0, 1 draw twice.
    if (input[0] == 0) output = false;
    outputPins[0]->ReceiveSignal(signal);
}

}  // namespace chipsmith
