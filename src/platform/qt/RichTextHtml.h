#pragma once

#include <QString>
#include <map>
#include <string>

#include "platform/math/Color.h"

namespace chipsmith {

struct RichTextStyle {
    float fontSize = 16;  // pixels
    Color color = Color::White();
    bool bold = false;
    // Colours of single characters, by index into the plain text, over any tag's colour.
    std::map<int, Color> characterColors;

    bool operator==(const RichTextStyle&) const = default;
};

// The toolkit's rich text (<b>, <i>, <u>, <s>, <color=#RRGGBB>, <size=N>, <line-height=N>,
// <link="id">) as HTML for a QTextDocument. Links become anchors whose addresses are their
// indexes in Label::Links(), so a hit on one names the link; they keep the colour around them.
// Sizes and line heights take pixels, "N%" or "Nem" of the label's size. Anything else between
// angle brackets is shown as it stands, and line feeds break lines.
QString RichTextToHtml(const std::string& text, bool richText, const RichTextStyle& style);

}  // namespace chipsmith
