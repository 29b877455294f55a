#pragma once

#include "editor/chips/ChipSignal.h"

namespace chipsmith {

// An output of the chip under edit: one input pin, no output pins. It shows every value that
// reaches its pin in the step at once (the circuit keeps the value and whether it is lit).
class OutputSignal : public ChipSignal {
public:
    CHIPSMITH_CLONEABLE(OutputSignal)

    void Start() override;
    ChipKind Kind() const override { return ChipKind::OutputSignal; }
    void UpdateSignalName(const std::string& newName) override;
};

}  // namespace chipsmith
