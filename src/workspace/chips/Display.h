#pragma once

#include "workspace/chips/BuiltinChip.h"

namespace chipsmith {

// A chip kind without behaviour of its own.
class Display : public BuiltinChip {
public:
    CHIPSMITH_CLONEABLE(Display)

    void ProcessOutput(std::span<const int> input) override;
};

}  // namespace chipsmith
