#pragma once

#include <QFont>
#include <QFontMetricsF>

#include "platform/services/TextMetrics.h"

namespace chipsmith {

// Text sizes from the application's font. Text is measured, and painted, at one reference
// pixel size and scaled, so sizes are exact at any zoom and free of hinting at small sizes.
class QtTextMetrics final : public TextMetrics {
public:
    static constexpr int kReferencePixelSize = 100;

    QtTextMetrics();

    Vec2 Measure(const std::string& plainText, float fontSize, bool bold = false) const override;

    const QFont& Font(bool bold) const { return bold ? bold_ : regular_; }
    const QFontMetricsF& Metrics(bool bold) const { return bold ? boldMetrics_ : regularMetrics_; }

private:
    QFont regular_;
    QFont bold_;
    QFontMetricsF regularMetrics_;
    QFontMetricsF boldMetrics_;
};

}  // namespace chipsmith
