#pragma once

#include "editor/chips/Chip.h"

namespace chipsmith {

class ChipDefinition;

// A packaged chip placed in the workspace: its body and pins. What runs inside it is its
// definition's circuit, shared with every other instance and owned by the workbench's library;
// input pin i feeds the definition's input signal i, output pin i shows its output signal i.
class CustomChip : public Chip {
public:
    CHIPSMITH_CLONEABLE(CustomChip)

    const ChipDefinition* definition = nullptr;

    ChipKind Kind() const override { return ChipKind::Custom; }
};

}  // namespace chipsmith
