/*
 * Checks that a chip is refused when it would expand to too many chips or is nested too deeply.
 * Layer() describes a chip made of copies of another, and the tests build such chips from the
 * innermost outwards, adding each accepted definition to a ChipLibrary so that the next can refer
 * to it by name. The first refusal ends the chain and leaves one line in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "persistence/ChipLibrary.h"
#include "persistence/DefinitionLoader.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

SavedComponentChip Component(const std::string& name, int inputs, int outputs) {
    SavedComponentChip component;
    component.chipName = name;
    for (int j = 0; j < inputs; ++j) component.inputPins.push_back({"", -1, -1, false});
    component.outputPinNames.assign(static_cast<size_t>(outputs), "");
    return component;
}

// A chip of `copies` instances of `inner` (or of NOT gates), one input and one output.
SavedChip Layer(const std::string& name, const std::string& inner, int copies) {
    SavedChip chip;
    chip.name = name;
    chip.savedComponentChips.push_back(Component("SIGNAL IN", 0, 1));
    chip.savedComponentChips.push_back(Component("SIGNAL OUT", 1, 0));
    for (int k = 0; k < copies; ++k) {
        SavedComponentChip component = Component(inner, 1, 1);
        // Components 0 and 1 are the signals, so the copies start at 2. Each copy listens to the
        // input signal, and SIGNAL OUT below listens to the first copy, which is why copies must
        // be at least 1.
        component.inputPins[0] = {"", 0, 0, false};
        chip.savedComponentChips.push_back(component);
    }
    chip.savedComponentChips[1].inputPins[0] = {"", 2, 0, false};
    return chip;
}

// Sixteen chips of ten copies each describe 10^16 gates in a few kilobytes: refused by their
// counts, before anything that large exists.
TEST(DefinitionLoader, ANestingBombIsRefusedAtTheChipThatCrossesTheLimit) {
    LogCapture errors{LogLevel::Error};
    ChipLibrary library;
    std::string inner = "NOT";
    int built = 0;
    for (int level = 0; level < 16; ++level) {
        const SavedChip chip = Layer("L" + std::to_string(level), inner, 10);
        auto definition = DefinitionLoader::BuildPackaged(chip, library);
        if (!definition) break;
        ASSERT_TRUE(library.Add({chip.name, {}, {}, level, std::move(definition)}));
        inner = chip.name;
        ++built;
    }
    // L0 holds 10 gates and L6 holds 10^7, which makes seven chips. Reaching the limit is allowed,
    // and the signal components evidently do not count, or L6 would already be over it.
    EXPECT_EQ(built, 7);  // 10^7 chips is the limit itself; L7 would hold 10^8
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "Failed to load L7: it holds more than 10000000 chips once the packaged chips inside "
                               "it are expanded");
}

TEST(DefinitionLoader, LimitsOfSizeAndDepthAreTheCallersToSet) {
    LogCapture errors{LogLevel::Error};
    ChipLibrary library;
    DefinitionLoader::Limits limits;
    limits.primitiveChips = 100;
    limits.nestingDepth = 3;
    std::string inner = "NOT";
    for (int level = 0; level < 5; ++level) {
        const SavedChip chip = Layer("D" + std::to_string(level), inner, 1);
        auto definition = DefinitionLoader::BuildPackaged(chip, library, limits);
        if (!definition) break;
        library.Add({chip.name, {}, {}, level, std::move(definition)});
        inner = chip.name;
    }
    ASSERT_EQ(errors.lines.size(), 1u);
    // A chip of plain gates has depth 0: D0 is 0 levels deep, D3 is 3 and still passes, D4 is 4.
    // With one gate in each, the limit of 100 chips plays no part.
    EXPECT_EQ(errors.lines[0], "Failed to load D4: its chips are nested 4 levels deep, more than the 3 a chip may have");

    // D4's line must go first, so that the two refusals of WIDE, packaged and then reopened, are
    // the only lines counted. FITS sits exactly on the limit of 100 and logs nothing.
    errors.lines.clear();
    EXPECT_EQ(DefinitionLoader::BuildPackaged(Layer("WIDE", "NOT", 101), library, limits), nullptr);
    EXPECT_NE(DefinitionLoader::BuildPackaged(Layer("FITS", "NOT", 100), library, limits), nullptr);
    EXPECT_EQ(DefinitionLoader::BuildReopened(Layer("WIDE", "NOT", 101), library, limits), nullptr);
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(errors.lines[1], "Failed to reopen WIDE: it holds more than 100 chips once the packaged chips inside it are "
                               "expanded");
}

}  // namespace
}  // namespace chipsmith
