/*
 * Rewrites the toolkit's markup as one HTML paragraph. The text between recognised tags goes
 * through Escaped, while each tag is replaced by an HTML element or changes the paragraph's style.
 * One character index runs through all the pieces, so single-character colours stay in place
 * however the text is split. A stack of colours lets a closing tag return to the colour around it.
 */
#include "platform/qt/RichTextHtml.h"

#include <QColor>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace chipsmith {

namespace {

// Channels, alpha included, are clamped and rounded to 0 to 255, so 0.5 becomes 128.
QString ColorCss(const Color& c) {
    const auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(channel(c.r)).arg(channel(c.g)).arg(channel(c.b)).arg(channel(c.a));
}

// "12", "150%", "1.5em" -> pixels; false for anything else.
bool ParseLength(const QString& value, float base, float& pixels) {
    // With a base of 16, both "150%" and "1.5em" give 24, and "12px" gives 12. On failure pixels
    // keeps the value the caller put there.
    QString v = value.trimmed();
    float unit = 1;
    if (v.endsWith(QLatin1Char('%'))) {
        unit = base / 100;
        v.chop(1);
    } else if (v.endsWith(QLatin1String("em"))) {
        unit = base;
        v.chop(2);
    } else if (v.endsWith(QLatin1String("px"))) {
        v.chop(2);
    }
    bool ok = false;
    const float n = v.toFloat(&ok);
    if (!ok || n < 0) return false;
    pixels = n * unit;
    return true;
}

// Shown text as HTML; `index` counts its characters (code points, line feeds too) across runs,
// which is how the plain text numbers the characters that have a colour of their own.
QString Escaped(QStringView text, int& index, const std::map<int, Color>& colors) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++index) {
        // A surrogate pair is one character: in a letter, an emoji and a letter, the last has
        // index 2 although it is the fourth UTF-16 unit.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView c = text.mid(i, n);
        i += n;
        QString shown;
        if (c == u"\n")
            shown = QStringLiteral("<br/>");
        else if (c == u"<")
            shown = QStringLiteral("&lt;");
        else if (c == u">")
            shown = QStringLiteral("&gt;");
        else if (c == u"&")
            shown = QStringLiteral("&amp;");
        else
            shown = c.toString();
        // A line break uses up an index but never gets a span. For other characters the span is
        // the innermost one, which is why it wins over a colour tag.
        const auto own = colors.find(index);
        if (own != colors.end() && shown != QLatin1String("<br/>"))
            out += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(ColorCss(own->second), shown);
        else
            out += shown;
    }
    return out;
}

}  // namespace

QString RichTextToHtml(const std::string& source, bool richText, const RichTextStyle& style) {
    const QString text = QString::fromStdString(source);
    QString body;
    float lineHeight = 0;
    int index = 0;
    // With rich text off, tags are escaped and shown as written, but single-character colours
    // still apply.
    if (!richText) {
        body = Escaped(text, index, style.characterColors);
    } else {
        // The same tags, with the same rules for what counts as one, as the toolkit's parser.
        static const QRegularExpression tag(QStringLiteral(
            R"(<(/?)(b|i|u|s|color|size|line-height|link)(?:=("[^"<>\n]*"|'[^'<>\n]*'|[^<>\n]+))?>)"),
            QRegularExpression::CaseInsensitiveOption);
        // The label's own colour stays at the bottom, so back() is always valid; a closing tag
        // with nothing to close is ignored.
        std::vector<Color> colors{style.color};
        std::vector<QString> open;  // closing tag of each open span-like element
        int linkIndex = 0;
        bool linkOpen = false;
        qsizetype pos = 0;
        auto it = tag.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const bool closing = !m.captured(1).isEmpty();
            const QString name = m.captured(2).toLower();
            const bool hasValue = m.hasCaptured(3);
            QString value = m.captured(3);
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
                value = value.mid(1, value.size() - 2);
            const bool takesValue = name == QLatin1String("color") || name == QLatin1String("size") ||
                                    name == QLatin1String("line-height") || name == QLatin1String("link");
            // A value on a tag that takes none, or none on an opening tag that needs one: plain text.
            if ((!takesValue && hasValue) || (takesValue && !closing && !hasValue) || (closing && hasValue))
                continue;
            // A tag rejected above leaves pos where it was, so it is shown as part of this run.
            // Accepted tags are not counted: in "a<b>c" the c has index 1.
            body += Escaped(QStringView(text).mid(pos, m.capturedStart() - pos), index, style.characterColors);
            pos = m.capturedEnd();
            if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("u") ||
                name == QLatin1String("s")) {
                body += QStringLiteral("<%1%2>").arg(closing ? QStringLiteral("/") : QString(), name);
            } else if (name == QLatin1String("color")) {
                if (closing) {
                    if (colors.size() > 1) {
                        colors.pop_back();
                        body += QStringLiteral("</span>");
                    }
                } else {
                    // The number sign may be left out. An unreadable colour repeats the current
                    // one, so that the span is still opened and the closing tag has something to
                    // pop.
                    QColor parsed(value.startsWith(QLatin1Char('#')) ? value : QLatin1Char('#') + value);
                    Color c = colors.back();
                    if (parsed.isValid()) c = {static_cast<float>(parsed.redF()), static_cast<float>(parsed.greenF()),
                                               static_cast<float>(parsed.blueF()), static_cast<float>(parsed.alphaF())};
                    colors.push_back(c);
                    body += QStringLiteral("<span style=\"color:%1\">").arg(ColorCss(c));
                }
            } else if (name == QLatin1String("size")) {
                float px = style.fontSize;
                // An unreadable size still opens a span, because the closing tag ends one
                // regardless. Percentages refer to the label's size, not the enclosing tag's: with
                // size 16, "150%" inside "200%" is 24.
                if (closing)
                    body += QStringLiteral("</span>");
                else if (ParseLength(value, style.fontSize, px))
                    body += QStringLiteral("<span style=\"font-size:%1px\">").arg(static_cast<int>(px + 0.5f));
                else
                    body += QStringLiteral("<span>");
            } else if (name == QLatin1String("line-height")) {
                float px = 0;
                // Line height belongs to the whole paragraph, so the last readable value wins and
                // closing tags change nothing: 20 followed by 30 gives 30 throughout.
                if (!closing && ParseLength(value, style.fontSize, px)) lineHeight = px;
            } else if (name == QLatin1String("link")) {
                // A new link first ends the open one, and a closing tag without an open link adds
                // nothing. Numbers are given out on opening, from 0 upwards.
                if (linkOpen) body += QStringLiteral("</a>");  // links do not nest
                linkOpen = !closing;
                if (!closing)
                    body += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">")
                                .arg(linkIndex++)
                                .arg(ColorCss(colors.back()));
            }
        }
        // The text after the last tag, or all of it if there was none.
        body += Escaped(QStringView(text).mid(pos), index, style.characterColors);
        if (linkOpen) body += QStringLiteral("</a>");
    }
    QString paragraph = QStringLiteral("margin:0; color:%1; font-size:%2px;%3")
                            .arg(ColorCss(style.color))
                            .arg(std::max(1, static_cast<int>(style.fontSize + 0.5f)))
                            .arg(style.bold ? QStringLiteral(" font-weight:bold;") : QString());
    if (lineHeight > 0) paragraph += QStringLiteral(" line-height:%1px;").arg(static_cast<int>(lineHeight + 0.5f));
    // Both arguments are filled in by one call, so a "%1" typed in the body is left alone; two
    // chained calls would replace it.
    return QStringLiteral("<p style=\"%1\">%2</p>").arg(paragraph, body);
}

}  // namespace chipsmith
