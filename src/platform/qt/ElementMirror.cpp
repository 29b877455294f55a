/*
 * Carries an element's state over to its Qt widget and sends pointer crossings back to the
 * element. Place applies position, pointer handling and tooltip, while Backdrop captures the
 * element's background and partial fill as plain values, which can then be painted directly or
 * written as a style sheet brush. The helpers at the end convert colours and text positions
 * between the model's forms and Qt's.
 */
#include "platform/qt/ElementMirror.h"

#include <QEvent>
#include <QStringList>
#include <algorithm>

namespace chipsmith {

// Every setter is guarded by a comparison, so calling this repeatedly with unchanged values causes
// no needless Qt events.
void ElementMirror::Place(QWidget& parent, const QRect& rect, bool takesPointer) {
    QWidget& w = widget();
    // Reparenting comes first because setParent moves the widget to its new parent's origin and
    // hides it; the geometry check and the final show then put that right.
    if (w.parentWidget() != &parent) w.setParent(&parent);
    if (w.geometry() != rect) w.setGeometry(rect);
    // The attribute means the opposite of takesPointer, so equal values mean it is out of date.
    if (w.testAttribute(Qt::WA_TransparentForMouseEvents) == takesPointer)
        w.setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer);
    if (const UIElement* e = element()) {
        const QString tip = QString::fromStdString(e->tooltip);
        if (w.toolTip() != tip) w.setToolTip(tip);
    }
    if (w.isHidden()) w.show();
}

// Returning false lets the watched widget handle the event as usual.
bool ElementMirror::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Enter)
        Post<UIElement>([](UIElement& e) { e.onPointerEnter.Invoke(); });
    else if (event->type() == QEvent::Leave)
        Post<UIElement>([](UIElement& e) { e.onPointerExit.Invoke(); });
    return false;
}

void ElementMirror::ApplyStyle(QWidget& w, const QString& css) {
    // Setting a style sheet makes Qt restyle the widget, even for the same text. The last text is
    // kept per mirror, not per widget.
    if (css == style_) return;
    style_ = css;
    w.setStyleSheet(css);
}

Backdrop Backdrop::Of(const UIElement& e) {
    Backdrop b;
    b.background = ToQColor(e.backgroundColor);
    if (e.material) {
        const FillSpan span = e.material->Fill();
        if (!span.Empty()) {
            b.fillFrom = span.from;
            b.fillTo = span.to;
            b.fill = ToQColor(e.material->color);
        }
    }
    return b;
}

void Backdrop::Paint(QPainter& painter, const QRect& rect) const {
    if (background.alpha() > 0) painter.fillRect(rect, background);
    // The span holds fractions of the width: 0.25 to 0.5 of a 200 pixel rectangle fills from 50 to
    // 100 pixels past its left edge.
    if (fillTo > fillFrom && fill.alpha() > 0) {
        const qreal left = rect.left() + rect.width() * fillFrom, right = rect.left() + rect.width() * fillTo;
        painter.fillRect(QRectF(left, rect.top(), right - left, rect.height()), fill);
    }
}

QString Backdrop::Css() const {
    const auto rgba = [](const QColor& c) {
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    if (!(fillTo > fillFrom) || fill.alpha() == 0) return rgba(background);
    // The fill as it looks over the background, since a gradient stop replaces what lies below.
    const qreal a = fill.alphaF(), under = background.alphaF() * (1 - a);
    const qreal total = a + under;
    const auto mix = [&](qreal f, qreal b) { return total > 0 ? (f * a + b * under) / total : f; };
    const QColor over = QColor::fromRgbF(mix(fill.redF(), background.redF()), mix(fill.greenF(), background.greenF()),
                                         mix(fill.blueF(), background.blueF()), total);
    // Qt keeps one stop per position, so each edge of the fill is a pair of stops a hair apart;
    // stops at the same place would turn the sharp edge into a gradient across the fill.
    constexpr qreal kHair = 0.0005;
    QStringList stops;
    const auto stop = [&](qreal at, const QColor& c) { stops << QStringLiteral("stop:%1 %2").arg(at).arg(rgba(c)); };
    // A fill from 0.25 to 0.5 yields stops at 0, 0.2495, 0.25, 0.5, 0.5005 and 1. Where the fill
    // reaches an end of the widget, the background stops on that side are left out.
    if (fillFrom > kHair) {
        stop(0, background);
        stop(fillFrom - kHair, background);
    }
    stop(fillFrom, over);
    stop(fillTo, over);
    if (fillTo < 1 - kHair) {
        stop(fillTo + kHair, background);
        stop(1, background);
    }
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, %1)").arg(stops.join(QStringLiteral(", ")));
}

QString ToQt(const std::string& s) { return QString::fromStdString(s); }

QColor ToQColor(const Color& c) {
    // Clamped because QColor::fromRgbF expects components within 0 to 1.
    return QColor::fromRgbF(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                            std::clamp(c.a, 0.f, 1.f));
}

QString Css(const Color& c) {
    const QColor q = ToQColor(c);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(q.red()).arg(q.green()).arg(q.blue()).arg(q.alpha());
}

// A surrogate pair is one code point but two QChars: with "a", an emoji and "b", code point 2 is
// index 3. Counts past the end stop at the text's size.
int Utf16Index(const QString& text, int codePoints) {
    int i = 0;
    for (int n = 0; n < codePoints && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}

// The inverse of Utf16Index. An index inside a surrogate pair counts the whole pair, so index 2 in
// that same text gives 2.
int CodePointIndex(const QString& text, int utf16) {
    int n = 0;
    for (int i = 0; i < utf16 && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return n;
}

}  // namespace chipsmith
