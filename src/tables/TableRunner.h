#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "simulation/ChipDefinition.h"
#include "simulation/Circuit.h"
#include "tables/TestTable.h"

namespace chipsmith {

// RAND's bits for a table run: a source of its own, so a seed gives the same run every time.
class SeededRandomBits : public RandomBits {
public:
    explicit SeededRandomBits(uint32_t seed) : engine_(seed) {}
    int Draw() override { return static_cast<int>(engine_() & 1u); }

private:
    std::mt19937 engine_;
};

struct ColumnMismatch {
    std::string column;
    std::string expected;
    std::string actual;
};

struct RowOutcome {
    int line = 0;
    bool settled = true;
    std::vector<ColumnMismatch> mismatches;  // empty when every checked column matched
    bool passed() const { return settled && mismatches.empty(); }
};

// The signals a chip's bars carry, by name, for tables and column lookups.
TableInterface InterfaceOf(const ChipDefinition& chip);

// A value of a column as the reports print it: decimal, a group as its signed two's-complement
// value, high impedance (every member -1) as Z.
std::string FormatColumnValue(const TableColumn& column, const std::vector<int>& memberValues);

// Runs a table's rows in order on one circuit of its own. A row sets its inputs, then steps until
// two successive steps give the same outputs (at most `maxSteps` steps), then compares. A row with
// C entries is applied with those inputs 0, then 1, then 0, each phase settling, and compared
// after. The circuit's clock timer is stopped, so clocks read 0; an input column member past the
// circuit's inputs stands for its clock, which then reads what the column sets.
class TableRunner {
public:
    // Null, with the reason in `error`, when the circuit cannot be held in memory. `chip` must
    // outlive the runner.
    static std::unique_ptr<TableRunner> Create(const ChipDefinition& chip, uint32_t seed, int maxSteps, Sentence& error);

    RowOutcome Run(const TestTable& table, const TableRow& row);
    // Steps until two successive steps give the same outputs; false when `maxSteps` steps did
    // not get there.
    bool Settle();
    Circuit& circuit() { return *circuit_; }
    int steps() const { return steps_; }

private:
    TableRunner(uint32_t seed, int maxSteps) : random_(seed), maxSteps_(maxSteps) {}
    void StepOnce();

    SeededRandomBits random_;
    std::unique_ptr<Circuit> circuit_;
    int maxSteps_;
    int steps_ = 0;  // steps run so far, over every row
    double time_ = 0;
    std::vector<int> last_;
    std::vector<int> current_;
};

}  // namespace chipsmith
