/*
 * Measures plain text with fonts of one fixed pixel size and scales the result to the size asked
 * for. The regular and bold metrics are built once, from the application font at construction.
 */
#include "platform/qt/QtTextMetrics.h"

#include <QGuiApplication>
#include <QStringList>
#include <algorithm>

namespace chipsmith {

namespace {
QFont ReferenceFont(bool bold) {
    QFont f = QGuiApplication::font();
    f.setPixelSize(QtTextMetrics::kReferencePixelSize);
    // Without hinting, glyph widths grow in proportion to the size, which the scaling in Measure
    // relies on.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(bold);
    return f;
}
}  // namespace

QtTextMetrics::QtTextMetrics()
    : regular_(ReferenceFont(false)),
      bold_(ReferenceFont(true)),
      regularMetrics_(regular_),
      boldMetrics_(bold_) {}

Vec2 QtTextMetrics::Measure(const std::string& plainText, float fontSize, bool bold) const {
    const QFontMetricsF& m = Metrics(bold);
    const QStringList lines = QString::fromStdString(plainText).split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
    // Three lines take one height plus two line spacings. Empty text still splits into one line,
    // so it has zero width and the height of a line.
    const qreal height = m.height() + (lines.size() - 1) * m.lineSpacing();
    const qreal scale = fontSize / kReferencePixelSize;
    return {static_cast<float>(width * scale), static_cast<float>(height * scale)};
}

}  // namespace chipsmith
