/*
 * Checks how the runner's input lines are read: InputLines::Parse on single strings, then
 * InputLines::Next on a small file. Both report the outcome as a Line and pass the numbers through
 * a vector owned by the caller. The tests reuse one vector from call to call, so each set of
 * values has to replace the previous one, not add to it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli/InputLines.h"

namespace chipsmith {
namespace {

using Line = InputLines::Line;

// values is compared only when line is Line::Values; for the other outcomes the test leaves the
// vector's content open.
struct ParseCase {
    std::string text;
    Line line;
    std::vector<int> values;
};

// What the runner's inputs accept: JSON arrays of integers within int, nothing else.
TEST(InputLines, ParseAcceptsJsonArraysOfIntegersOnly) {
    // The limits are tested from both sides: 2147483647 is INT_MAX and passes, one more is
    // malformed. 1.0 and 1e2 are refused for how they are written, although their values are
    // whole. A UTF-8 byte order mark is accepted before an array but not alone.
    const std::vector<ParseCase> cases{
        {"[1, 0]", Line::Values, {1, 0}},
        {"[1,0,-1,2]", Line::Values, {1, 0, -1, 2}},
        {"\t[ 1 ,\t0 ]\r", Line::Values, {1, 0}},
        {"[]", Line::Values, {}},
        {"[ ]", Line::Values, {}},
        {"[-0]", Line::Values, {0}},
        {"[2147483647, -2147483648]", Line::Values, {INT_MAX, INT_MIN}},
        {"\xEF\xBB\xBF[1]", Line::Values, {1}},
        {"", Line::Blank, {}},
        {" \t\r ", Line::Blank, {}},
        {"[1.0]", Line::Malformed, {}},
        {"[1e2]", Line::Malformed, {}},
        {"[1E2]", Line::Malformed, {}},
        {"[2147483648]", Line::Malformed, {}},
        {"[-2147483649]", Line::Malformed, {}},
        {"[99999999999999999999]", Line::Malformed, {}},
        {"[01]", Line::Malformed, {}},
        {"[+1]", Line::Malformed, {}},
        {"[-]", Line::Malformed, {}},
        {"[1,]", Line::Malformed, {}},
        {"[,1]", Line::Malformed, {}},
        {"[1 2]", Line::Malformed, {}},
        {"[1]]", Line::Malformed, {}},
        {"[1] x", Line::Malformed, {}},
        {"[[1]]", Line::Malformed, {}},
        {"[true]", Line::Malformed, {}},
        {"[\"1\"]", Line::Malformed, {}},
        {"1", Line::Malformed, {}},
        {"{}", Line::Malformed, {}},
        {"null", Line::Malformed, {}},
        {"not json", Line::Malformed, {}},
        {"[1", Line::Malformed, {}},
        {"\f[1]", Line::Malformed, {}},
        {"\xEF\xBB\xBF", Line::Malformed, {}},
        {"[9e2222]", Line::Malformed, {}},
    };
    std::vector<int> values;
    for (const ParseCase& c : cases) {
        EXPECT_EQ(InputLines::Parse(c.text, values), c.line) << '"' << c.text << '"';
        if (c.line == Line::Values) {
            EXPECT_EQ(values, c.values) << '"' << c.text << '"';
        }
    }
}

TEST(InputLines, ReadsLineByLineAndNumbersFromZero) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("chipsmith-input-lines-" + std::to_string(getpid()) + ".txt");
    // Holds an empty line, a CRLF ending and a last line without a line feed.
    std::ofstream(path) << "[1]\n\n[0, 1]\r\nbad\n[7]";
    InputLines lines(path);
    std::vector<int> values;
    EXPECT_EQ(lines.Next(values), Line::Values);
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(lines.Next(values), Line::Blank);
    EXPECT_EQ(lines.Next(values), Line::Values);
    EXPECT_EQ(values, (std::vector<int>{0, 1}));
    EXPECT_EQ(lines.Next(values), Line::Malformed);
    EXPECT_EQ(lines.MalformedMessage(), "line 3 of " + path.string() + " is not a JSON array of integers");
    EXPECT_EQ(lines.Next(values), Line::Values);  // the last line needs no line feed
    EXPECT_EQ(values, std::vector<int>{7});
    EXPECT_EQ(lines.Next(values), Line::End);
    // End is lasting: asking again after the last line gives it once more.
    EXPECT_EQ(lines.Next(values), Line::End);
    // Removing the file lets the same path stand for a missing file below.
    std::filesystem::remove(path);

    InputLines missing(path);
    EXPECT_EQ(missing.Next(values), Line::End);  // no file: the inputs stay as they are
}

}  // namespace
}  // namespace chipsmith
