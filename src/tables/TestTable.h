#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Sentence.h"

namespace chipsmith {

// The signals a table can name: a chip's input and output bars, top to bottom, by the names its
// signals carry. Signals of one bar sharing a name form one column.
struct TableInterface {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

// One column of a table: the bar it is on and its members (indices into that bar's signals, top
// first, so the top member is the most significant bit).
struct TableColumn {
    std::string name;
    bool input = false;
    std::vector<uint32_t> members;
    uint32_t width() const { return static_cast<uint32_t>(members.size()); }
};

struct TableEntry {
    enum class Kind : uint8_t { Number, DontCare, HighZ, Pulse };
    Kind kind = Kind::Number;
    int64_t value = 0;  // Number: the value as written, in range for the column
};

// A row after loops are unrolled and expressions evaluated: one entry per column.
struct TableRow {
    int line = 0;
    std::vector<TableEntry> entries;
};

struct TestTable {
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows;
};

struct TableError {
    int line = 0;
    Sentence reason;  // in English as chipsmith-cli prints it; the editor shows it translated
};

struct TableParse {
    std::optional<TestTable> table;  // set when the text is a valid table
    TableError error;                // otherwise the first problem found
};

// Reads a test table. Every row of every loop is expanded here, so a runner walks plain rows;
// a table that would expand to more than kMaxRows rows is refused.
class TestTableParser {
public:
    static constexpr size_t kMaxRows = 10'000'000;
    static TableParse Parse(std::string_view text, const TableInterface& chip);
};

// The columns of a chip's interface, in bar order (inputs first), a name once per bar.
std::vector<TableColumn> ColumnsOf(const TableInterface& chip);

}  // namespace chipsmith
