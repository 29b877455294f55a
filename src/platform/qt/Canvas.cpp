/*
 * Paints the widget from the current draw list, or from an empty one while none is set so that the
 * background is still filled, and counts the paints.
 */
#include "platform/qt/Canvas.h"

#include <QPainter>

namespace chipsmith {

Canvas::Canvas(const QtTextMetrics& fonts) : painter_(fonts) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every paint covers the whole canvas
    setAttribute(Qt::WA_InputMethodEnabled);
    setMinimumSize(160, 90);
}

void Canvas::paintEvent(QPaintEvent*) {
    static const DrawList nothing;
    QPainter painter(this);
    painter_.Paint(painter, list_ ? *list_ : nothing);
    ++paintCount_;
}

}  // namespace chipsmith
