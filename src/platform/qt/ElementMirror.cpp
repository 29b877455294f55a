#include "platform/qt/ElementMirror.h"

#include <QEvent>
#include <algorithm>

namespace chipsmith {

void ElementMirror::Place(QWidget& parent, const QRect& rect, bool takesPointer) {
    QWidget& w = widget();
    if (w.parentWidget() != &parent) w.setParent(&parent);
    if (w.geometry() != rect) w.setGeometry(rect);
    if (w.testAttribute(Qt::WA_TransparentForMouseEvents) == takesPointer)
        w.setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer);
    if (w.isHidden()) w.show();
}

bool ElementMirror::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Enter)
        Post<UIElement>([](UIElement& e) { e.onPointerEnter.Invoke(); });
    else if (event->type() == QEvent::Leave)
        Post<UIElement>([](UIElement& e) { e.onPointerExit.Invoke(); });
    return false;
}

void ElementMirror::ApplyStyle(QWidget& w, const QString& css) {
    if (css == style_) return;
    style_ = css;
    w.setStyleSheet(css);
}

QString ToQt(const std::string& s) { return QString::fromStdString(s); }

QColor ToQColor(const Color& c) {
    return QColor::fromRgbF(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                            std::clamp(c.a, 0.f, 1.f));
}

QString Css(const Color& c) {
    const QColor q = ToQColor(c);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(q.red()).arg(q.green()).arg(q.blue()).arg(q.alpha());
}

int Utf16Index(const QString& text, int codePoints) {
    int i = 0;
    for (int n = 0; n < codePoints && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}

int CodePointIndex(const QString& text, int utf16) {
    int n = 0;
    for (int i = 0; i < utf16 && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return n;
}

}  // namespace chipsmith
