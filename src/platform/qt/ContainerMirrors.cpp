/*
 * Draws backdrops for elements shown as plain rectangles. Each mirror creates its widget hidden
 * under the canvas, where it stays until it is placed.
 */
#include "platform/qt/ContainerMirrors.h"

#include <QPainter>

namespace chipsmith {

void PanelWidget::SetBackdrop(const Backdrop& b) {
    // Sync runs after every frame, so an equal backdrop must not schedule a repaint.
    if (b == backdrop_) return;
    backdrop_ = b;
    update();
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    backdrop_.Paint(painter, rect());
}

PanelMirror::PanelMirror(UIElement& element, MirrorContext& context)
    : ElementMirror(element, context), panel_(std::make_unique<PanelWidget>(&context.canvas)) {
    panel_->hide();
    WatchHover(*panel_);
}

ScrollViewMirror::ScrollViewMirror(ScrollView& view, MirrorContext& context)
    : ElementMirror(view, context), view_(std::make_unique<PanelWidget>(&context.canvas)) {
    view_->hide();
    WatchHover(*view_);
}

ScrollViewMirror::~ScrollViewMirror() {
    // The widgets of the elements inside belong to their own mirrors: hand them back first.
    for (QWidget* child : view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Otherwise Qt would delete these children along with the view, although their mirrors
        // still own them.
        child->hide();
        child->setParent(&context_.canvas);
    }
}

}  // namespace chipsmith
