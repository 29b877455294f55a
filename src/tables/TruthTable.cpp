/*
 * Builds a test table for a chip by simulating one row per input combination. SequentialPart
 * searches the chip and the definitions nested in it for state or randomness, and Generate stops
 * on its finding before a runner exists. Each row is then built in two forms side by side: a
 * TableRow that drives the runner, and a text line completed with the outputs read back once the
 * row settles. Lines are appended as they finish, so `text` is a whole table only when Generate
 * returns true.
 */
#include "tables/TruthTable.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "tables/TableRunner.h"

namespace chipsmith {

namespace {

// The quotes keep a name with a blank in one piece between the header's space separators; an empty
// name becomes "" and so still takes its place.
std::string Quoted(const std::string& name) {
    const bool plain = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; });
    return plain ? name : "\"" + name + "\"";
}

}  // namespace

std::optional<Sentence> TruthTable::SequentialPart(const ChipDefinition& chip) {
    // Tested on the outer chip alone; the walk below does not look at the input names of inner
    // chips.
    for (const std::string& name : chip.inputNames())
        if (name == "CLOCK") return Sentence{"Truth_Clock_Input", "it has a clock (the CLOCK input)", {}};
    // Definitions still to examine. `seen` lets each one in once, however many components use it,
    // which bounds the walk. The chip itself is taken first, so a cause directly in it is reported
    // ahead of one deeper down.
    std::vector<const ChipDefinition*> pending{&chip};
    std::unordered_set<const ChipDefinition*> seen{&chip};
    while (!pending.empty()) {
        const ChipDefinition& def = *pending.back();
        pending.pop_back();
        // What is found, said of the chip itself or of a chip inside it.
        const auto found = [&](const char* key, const char* words, const char* insideKey, const char* insideWords) {
            if (&def == &chip) return Sentence{key, words, {}};
            return Sentence{insideKey, insideWords, {def.name()}};
        };
        for (uint32_t p = 0; p < def.pinCount(); ++p)
            if (def.pin(p).cyclic)
                return found("Truth_Cyclic", "it has a cyclic pin", "Truth_Cyclic_Inside", "it has a cyclic pin inside {0}");
        for (const ChipDefinition::Component& component : def.components()) {
            switch (component.kind) {
                case ChipKind::Clock:
                    return found("Truth_Clock", "it has a clock", "Truth_Clock_Inside", "it has a clock inside {0}");
                case ChipKind::Rand:
                    return found("Truth_Rand", "it has a RAND chip", "Truth_Rand_Inside", "it has a RAND chip inside {0}");
                case ChipKind::Keyboard:
                    return found("Truth_Key", "it has a KEY chip", "Truth_Key_Inside", "it has a KEY chip inside {0}");
                case ChipKind::Custom:
                    if (seen.insert(component.definition).second) pending.push_back(component.definition);
                    break;
                default: break;
            }
        }
    }
    return std::nullopt;
}

bool TruthTable::Generate(const ChipDefinition& chip, int maxSteps, std::string& text, Sentence& error) {
    const TableInterface interface = InterfaceOf(chip);
    // Tested before the shift and the loop below: 16 bits already mean 65536 simulated rows.
    if (interface.inputs.size() > kMaxInputBits) {
        error = {"Truth_Too_Many_Inputs", "it has {0} input bits (at most {1})",
                 {std::to_string(interface.inputs.size()), std::to_string(kMaxInputBits)}};
        return false;
    }
    if (std::optional<Sentence> part = SequentialPart(chip)) {
        error = {"Truth_Not_Combinational", "it is not combinational: {0}", {}, {std::move(*part)}};
        return false;
    }
    TestTable table;
    table.columns = ColumnsOf(interface);
    std::unique_ptr<TableRunner> runner = TableRunner::Create(chip, 0, maxSteps, error);
    if (!runner) return false;

    for (size_t c = 0; c < table.columns.size(); ++c) text += (c ? " " : "") + Quoted(table.columns[c].name);
    text += '\n';
    const uint32_t bits = static_cast<uint32_t>(interface.inputs.size());
    std::vector<int> values;
    // With no input bits the bound is 1, so the table still gets one row.
    for (uint64_t combination = 0; combination < (uint64_t{1} << bits); ++combination) {
        // The inputs' bits in column order, the first column's top member most significant.
        uint32_t bit = bits;
        std::string line;
        TableRow row;
        for (const TableColumn& column : table.columns) {
            if (!column.input) continue;
            uint64_t value = 0;
            // `bit` runs down across all columns, never restarting per column. With a one-bit
            // column followed by a two-bit one, combination 6 (110) gives 1 from bit 2, then 2
            // from bits 1 and 0, so the line starts "1 2".
            for (size_t m = 0; m < column.members.size(); ++m) value = (value << 1) | ((combination >> --bit) & 1);
            row.entries.push_back({TableEntry::Kind::Number, static_cast<int64_t>(value)});
            line += (line.empty() ? "" : " ") + std::to_string(value);
        }
        // Outputs are what is being found out, so the row must not expect values for them. They
        // follow the input entries, matching the column order.
        for (const TableColumn& column : table.columns)
            if (!column.input) row.entries.push_back({TableEntry::Kind::DontCare, 0});
        // Outputs may be read only after settling. Rows are reported from 1, so combination 0 is
        // row 1.
        if (!runner->Run(table, row).settled) {
            error = {"Truth_Not_Settled", "the inputs of row {0} do not settle within {1} steps",
                     {std::to_string(combination + 1), std::to_string(maxSteps)}};
            return false;
        }
        for (const TableColumn& column : table.columns) {
            if (column.input) continue;
            values.clear();
            for (uint32_t member : column.members) values.push_back(runner->circuit().OutputValue(member));
            line += (line.empty() ? "" : " ");
            // Comes before the single-value case, so that one floating output is written as Z and
            // not as the number behind kHighZ.
            if (std::all_of(values.begin(), values.end(), [](int v) { return v == kHighZ; })) {
                line += "Z";
            } else if (values.size() == 1) {
                line += std::to_string(values[0]);
            } else if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0 || v == 1; })) {
                // Members come top first, so 1, 0, 1 shifts up to 5.
                uint64_t pattern = 0;
                for (int v : values) pattern = (pattern << 1) | static_cast<uint64_t>(v);
                line += std::to_string(pattern);
            } else {
                // Some members floating and some not: no entry says that, so the row checks nothing here.
                line += "X";
            }
        }
        text += line + '\n';
    }
    return true;
}

}  // namespace chipsmith
