/*
 * Reads a file one line at a time and parses each line as a JSON array of integers. Next collects
 * the bytes up to a newline and hands them to Parse, which works on the text alone and sorts it
 * into blank, values or malformed. Both clear `values` first, but a malformed line can leave in it
 * the numbers read before the fault, so only a Values answer makes them usable.
 */
#include "app/cli/InputLines.h"

#include <climits>
#include <cstdint>

namespace chipsmith {

namespace {

// '\r' counts as space so that lines ending in CR LF parse; Next has already taken off the '\n'.
bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

InputLines::Line InputLines::Parse(std::string_view line, std::vector<int>& values) {
    values.clear();
    size_t i = 0;
    while (i < line.size() && IsJsonSpace(line[i])) ++i;
    if (i == line.size()) return Line::Blank;

    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Starts again from the first byte, as the mark is accepted only there. A line holding nothing
    // but the mark is malformed, not blank.
    i = line.starts_with(kBom) ? kBom.size() : 0;
    const auto skipSpace = [&] {
        while (i < line.size() && IsJsonSpace(line[i])) ++i;
    };
    skipSpace();
    if (i == line.size() || line[i] != '[') return Line::Malformed;
    ++i;
    skipSpace();
    if (i < line.size() && line[i] == ']') {
        ++i;
    } else {
        for (;;) {
            // -?(0|[1-9][0-9]*), with no fraction or exponent, within int.
            bool negative = false;
            if (i < line.size() && line[i] == '-') {
                negative = true;
                ++i;
            }
            if (i == line.size() || line[i] < '0' || line[i] > '9') return Line::Malformed;
            int64_t magnitude = 0;
            // A leading 0 ends the number, so "01" fails below, where ',' or ']' is expected.
            if (line[i] == '0') {
                ++i;
            } else {
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                    magnitude = magnitude * 10 + (line[i] - '0');
                    // Checked at each digit, so a long number cannot overflow int64_t. The extra 1
                    // lets 2147483648 through for INT_MIN; without a minus sign it is refused
                    // below.
                    if (magnitude > int64_t{INT_MAX} + 1) return Line::Malformed;
                    ++i;
                }
            }
            if (i < line.size() && (line[i] == '.' || line[i] == 'e' || line[i] == 'E')) return Line::Malformed;
            const int64_t value = negative ? -magnitude : magnitude;
            if (value > INT_MAX || value < INT_MIN) return Line::Malformed;
            values.push_back(static_cast<int>(value));
            skipSpace();
            if (i == line.size()) return Line::Malformed;
            if (line[i] == ']') {
                ++i;
                break;
            }
            if (line[i] != ',') return Line::Malformed;
            ++i;
            // The loop now requires another number, which makes "[1,]" malformed.
            skipSpace();
        }
    }
    skipSpace();
    return i == line.size() ? Line::Values : Line::Malformed;
}

InputLines::InputLines(const std::filesystem::path& path) : path_(path), file_(std::fopen(path.c_str(), "rb")) {}

InputLines::Line InputLines::Next(std::vector<int>& values) {
    values.clear();
    if (!file_) return Line::End;
    line_.clear();
    bool any = false;
    for (int c; (c = getc_unlocked(file_.get())) != EOF;) {
        any = true;
        if (c == '\n') break;
        line_.push_back(static_cast<char>(c));
    }
    // Tells the end of the file from an empty line, which has at least its newline. A last line
    // without a newline is still returned.
    if (!any) {
        file_.reset();
        return Line::End;
    }
    ++number_;
    return Parse(line_, values);
}

std::string InputLines::MalformedMessage() const {
    return "line " + std::to_string(lineNumber()) + " of " + path_.string() + " is not a JSON array of integers";
}

}  // namespace chipsmith
