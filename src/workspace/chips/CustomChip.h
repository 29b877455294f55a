#pragma once

#include <vector>

#include "workspace/chips/Chip.h"

namespace chipsmith {

class InputSignal;
class OutputSignal;

// A packaged circuit used as one chip. It keeps its whole inner circuit under an inactive
// holder and processes by pushing its inputs through it, under the outer step number; inner
// chips are initialised on their first receipt of a step. Entry i of each list belongs to pin i.
class CustomChip : public Chip {
public:
    CHIPSMITH_CLONEABLE(CustomChip)

    std::vector<InputSignal*> inputSignals;
    std::vector<OutputSignal*> outputSignals;

    // Sends input i into inner input signal i; once that has propagated, drives output pin i
    // with the value at inner output signal i's pin.
    void ProcessOutput(std::span<const int> input) override;
    void ContinueProcessOutput() override;

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
