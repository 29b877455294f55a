/*
 * Shortens a text to a width by measuring candidates with the ellipsis already attached.
 */
#include "platform/ui/Elide.h"

#include "platform/services/TextMetrics.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

std::string ElideToWidth(const TextMetrics& metrics, const std::string& text, float fontSize, bool bold, float width) {
    if (metrics.Measure(text, fontSize, bold).x <= width) return text;
    static const std::string kEllipsis = "\u2026";
    // Binary search over the number of characters kept: widths grow with every character.
    size_t fits = 0, tooMany = utf8::Length(text);
    // `fits` stays 0 or a count measured to fit. With five characters of which three fit, the
    // middles 2, 3 and 4 leave fits at 3 and tooMany at 4.
    while (tooMany - fits > 1) {
        const size_t middle = (fits + tooMany) / 2;
        const std::string candidate = text.substr(0, utf8::ByteOffset(text, middle)) + kEllipsis;
        if (metrics.Measure(candidate, fontSize, bold).x <= width)
            fits = middle;
        else
            tooMany = middle;
    }
    return text.substr(0, utf8::ByteOffset(text, fits)) + kEllipsis;
}

}  // namespace chipsmith
