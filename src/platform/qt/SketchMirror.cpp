/*
 * Paints a sketch straight from the model and sends left presses and drags back to it. Sync only
 * decides whether to repaint; paintEvent reads the shapes itself. Shapes and pointer positions are
 * both in the widget's pixels, so neither is converted.
 */
#include "platform/qt/SketchMirror.h"

#include <QMouseEvent>
#include <QPainter>

namespace chipsmith {

void SketchWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Backdrop::Of(*sketch_).Paint(painter, rect());
    QFont font = painter.font();
    // Rounds to the nearest pixel, 13.6 to 14, and stays at 1 or more because Qt refuses a pixel
    // size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(sketch_->fontSize + 0.5f)));
    painter.setFont(font);
    for (const Sketch::Shape& s : sketch_->shapes) {
        const QColor colour = ToQColor(s.color);
        const QPointF from(s.from.x, s.from.y), to(s.to.x, s.to.y);
        switch (s.kind) {
            case Sketch::Shape::Kind::Line:
                painter.setPen(QPen(colour, 1.5));
                painter.drawLine(from, to);
                break;
            case Sketch::Shape::Kind::Rect:
                // The corners may come in any order: (50, 40) to (10, 20) fills 40 x 20 from (10,
                // 20).
                painter.fillRect(QRectF(from, to).normalized(), colour);
                break;
            case Sketch::Shape::Kind::Text:
                painter.setPen(colour);
                painter.drawText(QRectF(from, to).normalized(), Qt::AlignLeft | Qt::AlignVCenter, ToQt(s.text));
                break;
        }
    }
}

void SketchWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pointer) pointer(event->position(), false);
}

void SketchWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no button of its own, so the held ones are tested.
    if ((event->buttons() & Qt::LeftButton) && pointer) pointer(event->position(), true);
}

SketchMirror::SketchMirror(Sketch& sketch, MirrorContext& context)
    : ElementMirror(sketch, context), widget_(std::make_unique<SketchWidget>(&context.canvas, sketch)) {
    widget_->hide();
    WatchHover(*widget_);
    widget_->pointer = [this](QPointF at, bool drag) {
        const Vec2 local{static_cast<float>(at.x()), static_cast<float>(at.y())};
        Post<Sketch>([local, drag](Sketch& s) { drag ? s.Drag(local) : s.Press(local); });
    };
}

void SketchMirror::Sync() {
    const auto& s = static_cast<const Sketch&>(*element());
    const Backdrop backdrop = Backdrop::Of(s);
    // A changed shape or font size needs a new revision to be repainted from here.
    if (s.revision == revision_ && backdrop == backdrop_) return;
    revision_ = s.revision;
    backdrop_ = backdrop;
    widget_->update();
}

}  // namespace chipsmith
