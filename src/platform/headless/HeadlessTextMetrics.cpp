/*
 * Measures text by arithmetic on its line count and longest line, so no font is needed. At size
 * 10, "ab\nabc" is 18 wide and 24 tall.
 */
#include "platform/headless/HeadlessTextMetrics.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/Utf8.h"

namespace chipsmith {

Vec2 HeadlessTextMetrics::Measure(const std::string& plainText, float fontSize, bool) const {
    size_t longest = 0;
    int lines = 0;
    const std::string_view text(plainText);
    for (size_t start = 0;; ++lines) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        longest = std::max(longest, utf8::Length(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The break skips the loop's own increment, so the last line is counted here; empty text is
    // therefore one line tall.
    ++lines;
    return {kCharWidth * fontSize * static_cast<float>(longest), kLineHeight * fontSize * static_cast<float>(lines)};
}

}  // namespace chipsmith
