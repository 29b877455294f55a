/*
 * Drives a circuit through one table row at a time and compares its outputs with the row's
 * entries. For each row, Run sets the inputs, then Settle steps the circuit until two successive
 * steps give equal outputs or the step limit is reached. A row with a clock pulse does this three
 * times, at low, high and low again, and the comparison uses the outputs after the last. The
 * circuit, time and step count persist between rows, so sequential chips keep their state.
 */
#include "tables/TableRunner.h"

#include <algorithm>

namespace chipsmith {

namespace {

// Above the driver's minimum step time: every frame is one step.
constexpr float kStepTime = 0.1f;

// Sign-extends a two's complement pattern: 13 in width 4 has bit 3 set, so the bits above are
// filled and the result is -3. Width 64 needs no filling, and shifting by 64 would be undefined.
int64_t Signed(uint64_t pattern, uint32_t width) {
    if (width < 64 && (pattern >> (width - 1)) & 1) pattern |= ~uint64_t{0} << width;
    return static_cast<int64_t>(pattern);
}

}  // namespace

TableInterface InterfaceOf(const ChipDefinition& chip) { return {chip.inputNames(), chip.outputNames()}; }

std::string FormatColumnValue(const TableColumn& column, const std::vector<int>& values) {
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == kHighZ; })) return "Z";
    // A single member prints its raw value, before the signed path, which would turn a lone 1 into
    // -1.
    if (values.size() == 1) return std::to_string(values[0]);
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0 || v == 1; })) {
        uint64_t pattern = 0;
        for (int v : values) pattern = (pattern << 1) | static_cast<uint64_t>(v);
        return std::to_string(Signed(pattern, column.width()));
    }
    // Members that are neither a bit nor all high impedance: each shown, top first.
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ' ';
        text += values[i] == kHighZ ? "Z" : std::to_string(values[i]);
    }
    return text + "]";
}

std::unique_ptr<TableRunner> TableRunner::Create(const ChipDefinition& chip, uint32_t seed, int maxSteps, Sentence& error) {
    std::unique_ptr<TableRunner> runner(new TableRunner(seed, maxSteps));
    runner->circuit_ = Circuit::Create(chip, runner->random_, error);
    if (!runner->circuit_) return nullptr;
    runner->circuit_->clockEnabled = false;
    runner->circuit_->clockState = 0;
    // Settle reads as many outputs as these buffers hold; left empty, they would compare equal
    // after two steps whatever the circuit did.
    runner->last_.resize(runner->circuit_->OutputCount());
    runner->current_.resize(runner->circuit_->OutputCount());
    return runner;
}

void TableRunner::StepOnce() {
    time_ += kStepTime;
    circuit_->Frame({time_, kStepTime, {}});
    ++steps_;
}

// Outputs reading 0, 1, 1 settle at the third step. At least two steps are needed, so a limit of 1
// always returns false. Only outputs are compared, not the state inside the circuit.
bool TableRunner::Settle() {
    const auto read = [this](std::vector<int>& into) {
        for (size_t i = 0; i < into.size(); ++i) into[i] = circuit_->OutputValue(i);
    };
    StepOnce();
    read(last_);
    for (int step = 1; step < maxSteps_; ++step) {
        StepOnce();
        read(current_);
        if (current_ == last_) return true;
        // Keeps the newest reading in last_ for the next comparison; current_ is overwritten in
        // full.
        std::swap(current_, last_);
    }
    return false;
}

RowOutcome TableRunner::Run(const TestTable& table, const TableRow& row) {
    RowOutcome outcome;
    outcome.line = row.line;
    bool pulse = false;
    // Called once per pulse phase: only pulse entries follow pulseLevel, the others get the same
    // value again. Member 0 takes the top bit, so 5 in a 4-wide column sets 0 1 0 1. The call also
    // records whether the row has a pulse, which is why the first one must come before the test of
    // that flag.
    const auto setInputs = [&](int pulseLevel) {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const TableColumn& column = table.columns[c];
            if (!column.input) continue;
            const TableEntry& entry = row.entries[c];
            const uint32_t n = column.width();
            for (uint32_t m = 0; m < n; ++m) {
                int value = 0;
                if (entry.kind == TableEntry::Kind::HighZ) value = kHighZ;
                else if (entry.kind == TableEntry::Kind::Pulse) value = pulseLevel;
                else if (n == 1) value = static_cast<int>(entry.value);
                else value = static_cast<int>((static_cast<uint64_t>(entry.value) >> (n - 1 - m)) & 1);
                // A member past the inputs is the circuit's clock (see TableCheck).
                if (column.members[m] < circuit_->InputCount())
                    circuit_->SetInputValue(column.members[m], value);
                else
                    circuit_->clockState = value;
            }
            if (entry.kind == TableEntry::Kind::Pulse) pulse = true;
        }
    };
    setInputs(0);
    outcome.settled = Settle();
    if (pulse && outcome.settled) {
        setInputs(1);
        // Each phase has the full step limit to itself, so a pulse row may take up to three times
        // maxSteps_. A phase that fails to settle ends the row.
        outcome.settled = Settle();
        if (outcome.settled) {
            setInputs(0);
            outcome.settled = Settle();
        }
    }
    // Outputs still changing are not compared, so the mismatches stay empty and settled alone
    // marks the failure.
    if (!outcome.settled) return outcome;

    std::vector<int> actual, expected;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const TableColumn& column = table.columns[c];
        const TableEntry& entry = row.entries[c];
        if (column.input || entry.kind == TableEntry::Kind::DontCare) continue;
        const uint32_t n = column.width();
        actual.assign(n, 0);
        expected.assign(n, 0);
        for (uint32_t m = 0; m < n; ++m) {
            actual[m] = circuit_->OutputValue(column.members[m]);
            if (entry.kind == TableEntry::Kind::HighZ) expected[m] = kHighZ;
            else if (n == 1) expected[m] = static_cast<int>(entry.value);
            else expected[m] = static_cast<int>((static_cast<uint64_t>(entry.value) >> (n - 1 - m)) & 1);
        }
        // Compares member values rather than text; a high-impedance member where the entry wants 0
        // is a mismatch.
        if (actual != expected)
            outcome.mismatches.push_back({column.name, FormatColumnValue(column, expected), FormatColumnValue(column, actual)});
    }
    return outcome;
}

}  // namespace chipsmith
