#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/ChipDefinition.h"
#include "tables/TestTable.h"

namespace chipsmith {

// One output column of a row as the table panel shows it.
struct CheckedValue {
    std::string column;
    std::string expected;  // as the report prints values; "X" for don't care
    std::string actual;
    bool matches = true;
};

struct CheckedRow {
    int line = 0;
    bool settled = true;
    std::string inputs;  // the inputs the row sets, as "A=1 B=0" ("C" for a clock pulse)
    std::vector<CheckedValue> outputs;
    bool passed() const;
};

// A whole table run on a chip: the first error in the text, or every row's outcome.
struct TableCheck {
    bool parsed = false;
    TableError error;  // when not parsed, or when the circuit could not be built (line 0)
    std::vector<CheckedRow> rows;
    size_t passed = 0;
    size_t failed = 0;
    // The output columns that failed in any row, in column order.
    std::vector<std::string> failingOutputs;

    // Parses `text` against `chip`'s interface and runs every row in order on a circuit of its
    // own, as chipsmith-cli test does. Rows after the first `keepRows` are run and counted but
    // not kept. A circuit under construction has clock chips where its saved chip will have the
    // CLOCK input: without a CLOCK input, a CLOCK column drives those clocks.
    static TableCheck Run(std::string_view text, const ChipDefinition& chip, uint32_t seed, int maxSteps,
                          size_t keepRows);
    // The names a table of `chip` can use: those of its bars, and CLOCK for its clock chips.
    static TableInterface Names(const ChipDefinition& chip);
};

}  // namespace chipsmith
