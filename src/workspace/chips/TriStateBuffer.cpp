/*
 * Passes input 0 on while input 1 is 1, and otherwise sends -1.
 */
#include "workspace/chips/TriStateBuffer.h"

#include "workspace/chips/Pin.h"

namespace chipsmith {

void TriStateBuffer::ProcessOutput(std::span<const int> input) {
    if (!CheckPins(input, 2, 1)) return;
    outputPins[0]->ReceiveSignal(input[1] == 1 ? input[0] : -1);
}

}  // namespace chipsmith
