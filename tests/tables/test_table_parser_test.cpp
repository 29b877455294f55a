/*
 * Feeds table texts to TestTableParser::Parse with a fixed interface and compares what comes back.
 * A parse yields either a table, whose rows and columns are checked field by field, or an error
 * with a line and a reason. The cases sit in lists, so a new one is usually a new entry and no new
 * code. Lines count from 1 and include comments and blank lines. The tests share only constants,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ShippedKeys.h"
#include "tables/TestTable.h"

namespace chipsmith {
namespace {

// Inputs: A, a group B of three, CLOCK, "EN 2"; outputs: OUT, a group S of four, Y.
const TableInterface kChip{{"A", "B", "B", "B", "CLOCK", "EN 2"}, {"OUT", "S", "S", "S", "S", "Y"}};

using Kind = TableEntry::Kind;

// One text that must parse. The name only labels a failure, through SCOPED_TRACE.
struct Good {
    const char* name;
    const char* text;
    // Each row's line and entries, number entries by value.
    std::vector<std::pair<int, std::vector<TableEntry>>> rows;
};

// The loop below compares kind and value for every entry, so X, Z and C entries must come back
// with the value 0 that the three constants carry.
TableEntry N(int64_t v) { return {Kind::Number, v}; }
const TableEntry kX{Kind::DontCare, 0};
const TableEntry kZ{Kind::HighZ, 0};
const TableEntry kC{Kind::Pulse, 0};

TEST(TestTableParser, ReadsGoodTables) {
    const std::vector<Good> cases{
        {"literals in every base, comments and blank lines",
         "# header next\n\nA B S\n1 0b101 0xF  # a comment\n0 -4 -8\n\t 1\t7\tX \n",
         {{4, {N(1), N(5), N(15)}}, {5, {N(0), N(-4), N(-8)}}, {6, {N(1), N(7), kX}}}},
        {"Z on inputs and outputs, C on a one-bit input, a quoted name",
         "\"EN 2\" CLOCK OUT\nZ C Z\n", {{2, {kZ, kC, kZ}}}},
        {"a one-bit column takes the pin value as written", "A OUT\n-1 5\n", {{2, {N(-1), N(5)}}}},
        {"nested loops and expressions with C precedence",
         "B S\nloop(i, 2)\n  loop(j, 2)\n    (i * 2 + j) ((i << 2 | j) ^ 1)\n  end loop\nend loop\n",
         {{4, {N(0), N(1)}}, {4, {N(1), N(0)}}, {4, {N(2), N(5)}}, {4, {N(3), N(4)}}}},
        {"unary operators, division and remainder",
         "S\n(~0)\n(-(7 / 2))\n(-7 % 3)\n(1 + 2 * 3 - 4)\n(12 & 10 ^ 3)\n",
         {{2, {N(-1)}}, {3, {N(-3)}}, {4, {N(-1)}}, {5, {N(3)}}, {6, {N(11)}}}},
        {"repeat without a variable, a count from an outer loop",
         "A\nloop(n, 3)\n  repeat(n)\n    (n)\n  end repeat\nend loop\n", {{4, {N(1)}}, {4, {N(2)}}, {4, {N(2)}}}},
        {"a loop of zero turns and spaces in the keywords", "A\nloop ( k , 0 )\n  (1/k)\nend   loop\n1\n", {{5, {N(1)}}}},
    };
    for (const Good& c : cases) {
        SCOPED_TRACE(c.name);
        const TableParse parse = TestTableParser::Parse(c.text, kChip);
        // These are ASSERTs because the code after them dereferences the table and indexes the
        // expected rows by the parsed row's number.
        ASSERT_TRUE(parse.table) << parse.error.line << ": " << parse.error.reason.Plain();
        ASSERT_EQ(parse.table->rows.size(), c.rows.size());
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const TableRow& row = parse.table->rows[r];
            EXPECT_EQ(row.line, c.rows[r].first) << "row " << r;
            ASSERT_EQ(row.entries.size(), c.rows[r].second.size()) << "row " << r;
            for (size_t e = 0; e < row.entries.size(); ++e) {
                EXPECT_EQ(row.entries[e].kind, c.rows[r].second[e].kind) << "row " << r << " entry " << e;
                EXPECT_EQ(row.entries[e].value, c.rows[r].second[e].value) << "row " << r << " entry " << e;
            }
        }
    }
}

// Members are indices into the column's own side of the interface, inputs and outputs counted
// apart. S covers outputs 1 to 4 and CLOCK is input 4. Columns follow the header's order, so an
// output may stand before an input.
TEST(TestTableParser, ColumnsAreTheSignalsSharingANameTopFirst) {
    const TableParse parse = TestTableParser::Parse("S B CLOCK\n", kChip);
    ASSERT_TRUE(parse.table);
    const auto& columns = parse.table->columns;
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_FALSE(columns[0].input);
    EXPECT_EQ(columns[0].members, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(columns[1].input);
    EXPECT_EQ(columns[1].members, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(columns[2].members, (std::vector<uint32_t>{4}));
}

// One text that must be refused, with the line the error has to name.
struct Bad {
    const char* text;
    int line;
    const char* reason;  // a part of the message
};

// Several cases fix which line is blamed. A loop that is never closed is reported where it opens,
// not at the end of the text, while a wrong closing keyword is reported at itself. Group limits
// show together with the good cases: B has three signals and takes -4 to 7, so -5 and 8 are
// refused. A loop variable is unknown outside its loop. Two nested counts of 100000 ask for
// 10000000000 rows, so the limit has to stop the expansion itself.
TEST(TestTableParser, ReportsErrorsAtTheirLine) {
    const std::vector<Bad> cases{
        {"# only a comment\n\n", 2, "no header"},
        {"A NOPE\n", 1, "'NOPE'"},
        {"A A\n", 1, "named twice"},
        {"\"EN 2 OUT\n", 1, "not closed"},
        {"A OUT\n\n1\n", 3, "1 entries where the table has 2 columns"},
        {"A OUT\n1 0 1\n", 2, "3 entries"},
        {"A OUT\nX 1\n", 2, "X (don't care) in the input column 'A'"},
        {"A OUT\n1 C\n", 2, "C (a clock pulse) in the output column"},
        {"B OUT\nC 1\n", 2, "in the group 'B'"},
        {"B\n8\n", 2, "does not fit the column 'B' of 3 signals"},
        {"B\n-5\n", 2, "does not fit"},
        {"A\n0x\n", 2, "is not a number"},
        {"A\n99999999999999999999\n", 2, "is not a number"},
        {"A\n(1 +)\n", 2, "bad expression"},
        {"A\n(1 +)\n", 2, "bad expression (1 +): unexpected ')'"},
        {"A\nrepeat(1 +)\nend repeat\n", 2, "bad count: the expression ends early"},
        {"A\n(0x)\n", 2, "bad expression (0x): bad number '0x'"},
        {"A\nloop(i, (1)\nend loop\n", 2, "bad count: a ')' is missing"},
        {"A\nrepeat(1 2)\nend repeat\n", 2, "bad count: unexpected '2'"},
        {"\"A\"OUT\n", 1, "a quoted name must be followed by a space"},
        {"A\n((1)\n", 2, "unbalanced parentheses"},
        {"A\n(q)\n", 2, "unknown variable 'q'"},
        {"A\nloop(i, 2)\n  (i / (i - i))\nend loop\n", 3, "division by zero"},
        {"A\n(1 << 64)\n", 2, "shift by 64"},
        {"A\nloop(i, 2)\n1\n", 2, "never closed by 'end loop'"},
        {"A\nrepeat(2)\nloop(i, 2)\nend loop\n", 2, "never closed by 'end repeat'"},
        {"A\nend loop\n", 2, "closes no open loop"},
        {"A\nloop(i, 2)\nend repeat\n", 3, "closes no open repeat"},
        {"A\nloop(i 2)\nend loop\n", 2, "loop(variable, count)"},
        {"A\nloop(i, 2\n", 2, "loop(variable, count)"},
        {"A\nrepeat 2\n", 2, "repeat(count)"},
        {"A\nloop(2x, 2)\nend loop\n", 2, "cannot be the name"},
        {"A\nloop(i, 2)\nloop(i, 2)\nend loop\nend loop\n", 3, "already in use"},
        {"A\nloop(i, -1)\nend loop\n", 2, "negative count"},
        {"A\n(i)\nloop(i, 1)\nend loop\n", 2, "unknown variable 'i'"},
        {"A\nrepeat(100000)\nrepeat(100000)\n1\nend repeat\nend repeat\n", 4, "more than 10000000 rows"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        const TableParse parse = TestTableParser::Parse(c.text, kChip);
        // A text that wrongly parses ends the whole test here, since there would be no error to
        // look at. The checks after it let the remaining cases run.
        ASSERT_FALSE(parse.table);
        EXPECT_EQ(parse.error.line, c.line);
        // The expected reason is only a part of the message, so wording around it may change. The
        // full message is printed on failure.
        EXPECT_NE(parse.error.reason.Plain().find(c.reason), std::string::npos) << parse.error.reason.Plain();
        // Matching plain text is not enough: the reason must also carry a key.
        EXPECT_FALSE(parse.error.reason.key.empty());
        ExpectShippedKeys(parse.error.reason);
    }
}

// Needs an interface of its own, as kChip has no name on both sides. The two blank lines before
// the header show that the error names the header's real line, 3.
TEST(TestTableParser, ANameOnBothBarsIsRefused) {
    const TableParse parse = TestTableParser::Parse("\n\nX\n", {{"X"}, {"X"}});
    ASSERT_FALSE(parse.table);
    EXPECT_EQ(parse.error.line, 3);
    EXPECT_NE(parse.error.reason.Plain().find("both an input and an output"), std::string::npos);
}

}  // namespace
}  // namespace chipsmith
