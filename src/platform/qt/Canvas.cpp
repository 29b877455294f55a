#include "platform/qt/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace chipsmith {

Canvas::Canvas(const QtTextMetrics& fonts) : painter_(fonts) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every paint covers what it repaints
    setAttribute(Qt::WA_InputMethodEnabled);
    setMinimumSize(160, 90);
}

void Canvas::Changed() {
    if (!list_) return;
    const DrawList& list = *list_;
    if (list.rebuilt || rects_.size() != list.items.size() || wholePending_) {
        rects_.resize(list.items.size());
        for (size_t k = 0; k < list.items.size(); ++k) rects_[k] = painter_.ScreenRect(list, list.items[k]);
        wholePending_ = true;
        update();
        return;
    }
    // Where a rewritten item was must be painted again as well as where it is now.
    const QRect canvas = rect();
    for (const uint32_t k : list.rewritten) {
        pending_.Add(rects_[k] & canvas);
        rects_[k] = painter_.ScreenRect(list, list.items[k]);
        pending_.Add(rects_[k] & canvas);
    }
    if (!list.rewritten.empty() && !pending_.Empty()) update(pending_.Region());
}

void Canvas::resizeEvent(QResizeEvent*) {
    wholePending_ = true;
    pending_.Clear();
}

void Canvas::paintEvent(QPaintEvent* event) {
    static const DrawList nothing;
    QPainter painter(this);
    // Only a paint of what was asked for may leave out the items elsewhere; anything more
    // (an exposure, a paint asked for by Qt) paints every item, clipped to what Qt repaints.
    const bool part = list_ && !wholePending_ && !pending_.Empty() && rects_.size() == list_->items.size() &&
                      (event->region() - pending_.Region()).isEmpty();
    if (part) {
        for (const QRect& area : pending_.Parts()) painter_.PaintPart(painter, *list_, rects_, area);
        ++partPaintCount_;
    } else {
        painter_.Paint(painter, list_ ? *list_ : nothing);
    }
    wholePending_ = false;
    pending_.Clear();
    ++paintCount_;
}

}  // namespace chipsmith
