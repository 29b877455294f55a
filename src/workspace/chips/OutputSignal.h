#pragma once

#include "workspace/chips/ChipSignal.h"

namespace chipsmith {

// An output of the chip under edit: one input pin, no output pins. It never counts receipts or
// processes; every value that reaches its pin is stored and shown at once.
class OutputSignal : public ChipSignal {
public:
    CHIPSMITH_CLONEABLE(OutputSignal)

    void Start() override;
    void ReceiveInputSignal(Pin* inputPin) override;
    void UpdateSignalName(const std::string& newName) override;
};

}  // namespace chipsmith
