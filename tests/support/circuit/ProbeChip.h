#pragma once

#include <span>
#include <string>
#include <vector>

#include "workspace/chips/Chip.h"
#include "workspace/chips/Pin.h"

namespace chipsmith::circuit {

// A chip for protocol tests: records the inputs of every ProcessOutput, appends its name to a
// shared event log when one is given, and drives each output pin with the sum of its inputs.
class ProbeChip : public Chip {
public:
    CHIPSMITH_CLONEABLE(ProbeChip)

    std::vector<std::vector<int>> calls;
    std::vector<std::string>* log = nullptr;

    void ProcessOutput(std::span<const int> input) override {
        calls.emplace_back(input.begin(), input.end());
        if (log) log->push_back(chipName);
        int sum = 0;
        for (int v : input) sum += v;
        for (Pin* pin : outputPins) pin->ReceiveSignal(sum);
    }
};

}  // namespace chipsmith::circuit
