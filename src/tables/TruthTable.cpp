#include "tables/TruthTable.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "tables/TableRunner.h"

namespace chipsmith {

namespace {

std::string Quoted(const std::string& name) {
    const bool plain = !name.empty() && std::none_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t'; });
    return plain ? name : "\"" + name + "\"";
}

}  // namespace

std::string TruthTable::SequentialPart(const ChipDefinition& chip) {
    for (const std::string& name : chip.inputNames())
        if (name == "CLOCK") return "it has a clock (the CLOCK input)";
    std::vector<const ChipDefinition*> pending{&chip};
    std::unordered_set<const ChipDefinition*> seen{&chip};
    while (!pending.empty()) {
        const ChipDefinition& def = *pending.back();
        pending.pop_back();
        const std::string where = &def == &chip ? "" : " inside " + def.name();
        for (uint32_t p = 0; p < def.pinCount(); ++p)
            if (def.pin(p).cyclic) return "it has a cyclic pin" + where;
        for (const ChipDefinition::Component& component : def.components()) {
            switch (component.kind) {
                case ChipKind::Clock: return "it has a clock" + where;
                case ChipKind::Rand: return "it has a RAND chip" + where;
                case ChipKind::Keyboard: return "it has a KEY chip" + where;
                case ChipKind::Custom:
                    if (seen.insert(component.definition).second) pending.push_back(component.definition);
                    break;
                default: break;
            }
        }
    }
    return "";
}

bool TruthTable::Generate(const ChipDefinition& chip, int maxSteps, std::string& text, std::string& error) {
    const TableInterface interface = InterfaceOf(chip);
    if (interface.inputs.size() > kMaxInputBits) {
        error = "it has " + std::to_string(interface.inputs.size()) + " input bits (at most " + std::to_string(kMaxInputBits) + ")";
        return false;
    }
    if (std::string part = SequentialPart(chip); !part.empty()) {
        error = "it is not combinational: " + part;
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
    for (uint64_t combination = 0; combination < (uint64_t{1} << bits); ++combination) {
        // The inputs' bits in column order, the first column's top member most significant.
        uint32_t bit = bits;
        std::string line;
        TableRow row;
        for (const TableColumn& column : table.columns) {
            if (!column.input) continue;
            uint64_t value = 0;
            for (size_t m = 0; m < column.members.size(); ++m) value = (value << 1) | ((combination >> --bit) & 1);
            row.entries.push_back({TableEntry::Kind::Number, static_cast<int64_t>(value)});
            line += (line.empty() ? "" : " ") + std::to_string(value);
        }
        for (const TableColumn& column : table.columns)
            if (!column.input) row.entries.push_back({TableEntry::Kind::DontCare, 0});
        if (!runner->Run(table, row).settled) {
            error = "the inputs of row " + std::to_string(combination + 1) + " do not settle within " +
                    std::to_string(maxSteps) + " steps";
            return false;
        }
        for (const TableColumn& column : table.columns) {
            if (column.input) continue;
            values.clear();
            for (uint32_t member : column.members) values.push_back(runner->circuit().OutputValue(member));
            line += (line.empty() ? "" : " ");
            if (std::all_of(values.begin(), values.end(), [](int v) { return v == kHighZ; })) {
                line += "Z";
            } else if (values.size() == 1) {
                line += std::to_string(values[0]);
            } else if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0 || v == 1; })) {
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
