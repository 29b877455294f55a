/*
 * Inverts one bit by subtraction: 0 gives 1 and 1 gives 0.
 */
#include "workspace/chips/NotGate.h"

#include "workspace/chips/Pin.h"

namespace chipsmith {

void NotGate::ProcessOutput(std::span<const int> input) {
    if (!CheckPins(input, 1, 1)) return;
    outputPins[0]->ReceiveSignal(1 - input[0]);
}

}  // namespace chipsmith
