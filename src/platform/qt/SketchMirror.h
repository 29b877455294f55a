#pragma once

#include <QWidget>
#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Sketch.h"

namespace chipsmith {

// Paints a Sketch's shapes; a left press and a drag with it held go to the model in its pixels.
class SketchWidget final : public QWidget {
    Q_OBJECT
public:
    SketchWidget(QWidget* parent, const Sketch& sketch) : QWidget(parent), sketch_(&sketch) {}
    std::function<void(QPointF, bool drag)> pointer;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const Sketch* sketch_;
};

class SketchMirror final : public ElementMirror {
    Q_OBJECT
public:
    SketchMirror(Sketch& sketch, MirrorContext& context);
    QWidget& widget() override { return *widget_; }
    void Sync() override;

private:
    std::unique_ptr<SketchWidget> widget_;
    uint64_t revision_ = ~uint64_t{0};
    Backdrop backdrop_;
};

}  // namespace chipsmith
