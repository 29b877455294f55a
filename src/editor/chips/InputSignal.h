#pragma once

#include "editor/chips/ChipSignal.h"

namespace chipsmith {

// An input of the chip under edit: no input pins, one output pin through which the circuit
// reads the stored value at every step. Tapping it toggles the value.
class InputSignal : public ChipSignal {
public:
    CHIPSMITH_CLONEABLE(InputSignal)

    ChipKind Kind() const override { return ChipKind::InputSignal; }
    void Start() override;
    void Update() override;

    bool TakesPressAt(Vec2 world) const override;
    void ToggleActive();
    void UpdateSignalName(const std::string& newName) override;
};

}  // namespace chipsmith
