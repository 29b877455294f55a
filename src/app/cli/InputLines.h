#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith {

// The lines of a runner's inputs file, read one at a time as the run needs them, so a file of
// millions of lines is never held whole. Each line is a JSON array of integers such as [1, 0],
// or blank (leave the inputs as they are).
class InputLines {
public:
    enum class Line { Values, Blank, Malformed, End };

    // What one line holds; its integers go to `values`. Accepts exactly the JSON arrays of
    // integers that fit in an int, with JSON's whitespace (space, tab, CR) and a leading UTF-8
    // byte-order mark; a line of spaces, tabs and CRs only is blank.
    static Line Parse(std::string_view line, std::vector<int>& values);

    // Reads `path`; a file that cannot be opened has no lines, as if empty.
    explicit InputLines(const std::filesystem::path& path);
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line; End once the file is exhausted, and ever after.
    Line Next(std::vector<int>& values);
    // Counted from 0; the one Next returned last.
    size_t lineNumber() const { return number_ - 1; }
    std::string MalformedMessage() const;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::string line_;
    size_t number_ = 0;
};

}  // namespace chipsmith
