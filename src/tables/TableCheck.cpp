/*
 * Parses a test table against a chip's interface, runs its rows through one TableRunner, and
 * gathers the totals, the kept rows as text and the output columns that failed. A parse error or a
 * circuit that can't be built ends the check early with parsed still false. The rows share one
 * circuit, so state left by one row carries into the next and their order matters.
 */
#include "tables/TableCheck.h"

#include <algorithm>
#include <memory>

#include "tables/TableRunner.h"

namespace chipsmith {

namespace {

// Bits run from the top member down, so 13 in a 4-wide column becomes 1 1 0 1 and prints as -3,
// the same text the actual value gets. A high-impedance entry leaves the initial fill as it is and
// prints as Z.
std::string Expected(const TableColumn& column, const TableEntry& entry) {
    const uint32_t n = column.width();
    std::vector<int> bits(n, kHighZ);
    if (entry.kind == TableEntry::Kind::DontCare) return "X";
    if (entry.kind == TableEntry::Kind::Pulse) return "C";
    if (entry.kind == TableEntry::Kind::Number) {
        for (uint32_t m = 0; m < n; ++m)
            bits[m] = n == 1 ? static_cast<int>(entry.value)
                             : static_cast<int>((static_cast<uint64_t>(entry.value) >> (n - 1 - m)) & 1);
    }
    return FormatColumnValue(column, bits);
}

}  // namespace

// Checks settled as well because the runner reports no mismatches for an unsettled row, so its
// values alone would all count as matching.
bool CheckedRow::passed() const {
    return settled && std::all_of(outputs.begin(), outputs.end(), [](const CheckedValue& v) { return v.matches; });
}

TableInterface TableCheck::Names(const ChipDefinition& chip) {
    TableInterface names = InterfaceOf(chip);
    const bool hasClock = std::any_of(chip.components().begin(), chip.components().end(),
                                      [](const ChipDefinition::Component& c) { return c.kind == ChipKind::Clock; });
    // CLOCK must go last: the runner takes a member index past the circuit's inputs as the clock,
    // and inserting it earlier would shift the real inputs.
    if (hasClock && std::find(names.inputs.begin(), names.inputs.end(), "CLOCK") == names.inputs.end())
        names.inputs.push_back("CLOCK");
    return names;
}

TableCheck TableCheck::Run(std::string_view text, const ChipDefinition& chip, uint32_t seed, int maxSteps,
                           size_t keepRows) {
    TableCheck check;
    TableParse parse = TestTableParser::Parse(text, Names(chip));
    if (!parse.table) {
        check.error = parse.error;
        return check;
    }
    Sentence error;
    std::unique_ptr<TableRunner> runner = TableRunner::Create(chip, seed, maxSteps, error);
    if (!runner) {
        check.error = {0, error};
        return check;
    }
    check.parsed = true;
    const TestTable& table = *parse.table;
    std::vector<bool> failing(table.columns.size(), false);
    std::vector<int> actual;
    for (const TableRow& row : table.rows) {
        const RowOutcome outcome = runner->Run(table, row);
        outcome.passed() ? ++check.passed : ++check.failed;
        CheckedRow checked;
        checked.line = row.line;
        checked.settled = outcome.settled;
        for (size_t c = 0; c < table.columns.size(); ++c) {
            const TableColumn& column = table.columns[c];
            if (column.input) {
                if (check.rows.size() < keepRows)
                    checked.inputs += (checked.inputs.empty() ? "" : " ") + column.name + "=" + Expected(column, row.entries[c]);
                continue;
            }
            const auto mismatch = std::find_if(outcome.mismatches.begin(), outcome.mismatches.end(),
                                               [&](const ColumnMismatch& m) { return m.column == column.name; });
            const bool matches = mismatch == outcome.mismatches.end();
            // An unsettled row fails every output column. This comes before the keepRows test so
            // that rows run but not kept still count here.
            if (!matches || !outcome.settled) failing[c] = true;
            if (check.rows.size() >= keepRows) continue;
            actual.assign(column.width(), 0);
            // Read now, since the next row's run steps the same circuit and changes these values.
            for (uint32_t m = 0; m < column.width(); ++m) actual[m] = runner->circuit().OutputValue(column.members[m]);
            checked.outputs.push_back({column.name, Expected(column, row.entries[c]), FormatColumnValue(column, actual), matches});
        }
        if (check.rows.size() < keepRows) check.rows.push_back(std::move(checked));
    }
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (failing[c]) check.failingOutputs.push_back(table.columns[c].name);
    return check;
}

}  // namespace chipsmith
