#pragma once

#include "workspace/chips/ChipSignal.h"

namespace chipsmith {

// An input of the chip under edit: no input pins, one output pin that drives the circuit with
// the stored value at every step. Tapping it toggles the value.
class InputSignal : public ChipSignal {
public:
    CHIPSMITH_CLONEABLE(InputSignal)

    void Start() override;
    void Update() override;

    // Drives the pin with the stored value (the driver, every step).
    void SendSignal();
    // Stores `signal`, drives the pin with it and shows it (a packaged chip feeding its inside).
    void SendSignal(int signal);
    void ToggleActive();
    void UpdateSignalName(const std::string& newName) override;
};

}  // namespace chipsmith
