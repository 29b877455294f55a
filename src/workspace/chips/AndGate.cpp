/*
 * Drives output 0 with the bitwise AND of inputs 0 and 1.
 */
#include "workspace/chips/AndGate.h"

#include "workspace/chips/Pin.h"

namespace chipsmith {

void AndGate::ProcessOutput(std::span<const int> input) {
    if (!CheckPins(input, 2, 1)) return;
    outputPins[0]->ReceiveSignal(input[0] & input[1]);
}

}  // namespace chipsmith
