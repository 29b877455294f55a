#pragma once

#include <optional>
#include <string>

#include "platform/services/Sentence.h"
#include "simulation/ChipDefinition.h"

namespace chipsmith {

// The full truth table of a combinational chip, written as a test table that passes on it.
class TruthTable {
public:
    static constexpr int kMaxInputBits = 16;

    // Why `chip` is not combinational (a cyclic pin, a clock, RAND or a keyboard at any depth, or
    // a CLOCK input); nothing when it is.
    static std::optional<Sentence> SequentialPart(const ChipDefinition& chip);

    // The header (inputs, then outputs, in bar order) and one row per combination of the inputs,
    // counting up from 0 with the first column most significant. False, with the reason in
    // `error`, above kMaxInputBits input bits, for a chip that is not combinational, or when a
    // row does not settle within `maxSteps` steps.
    static bool Generate(const ChipDefinition& chip, int maxSteps, std::string& text, Sentence& error);
};

}  // namespace chipsmith
