#include "platform/qt/ContainerMirrors.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>

namespace chipsmith {

void PanelWidget::SetBackdrop(const Backdrop& b) {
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
    : ElementMirror(view, context), area_(std::make_unique<QScrollArea>(&context.canvas)) {
    area_->hide();
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidgetResizable(false);
    area_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto content = std::make_unique<QWidget>();
    content_ = content.get();
    area_->setWidget(content.release());  // the area owns its content widget
    WatchHover(*area_);
    for (QScrollBar* bar : {area_->verticalScrollBar(), area_->horizontalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int v) {
            Post<ScrollView>([v](ScrollView& s) { s.scrollOffset = static_cast<float>(v); });
        });
}

ScrollViewMirror::~ScrollViewMirror() {
    // The widgets of the elements inside belong to their own mirrors: hand them back first.
    for (QWidget* child : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(&context_.canvas);
    }
}

QScrollBar* ScrollViewMirror::Bar() const {
    const auto& s = static_cast<const ScrollView&>(*element());
    return s.vertical || !s.horizontal ? area_->verticalScrollBar() : area_->horizontalScrollBar();
}

void ScrollViewMirror::Sync() {
    const auto& s = static_cast<const ScrollView&>(*element());
    const Qt::ScrollBarPolicy vertical = s.vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy horizontal = s.horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (area_->verticalScrollBarPolicy() != vertical) area_->setVerticalScrollBarPolicy(vertical);
    if (area_->horizontalScrollBarPolicy() != horizontal) area_->setHorizontalScrollBarPolicy(horizontal);
}

void ScrollViewMirror::FitChildren() {
    QSize size = area_->viewport()->size();
    for (QWidget* child : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) size = size.expandedTo(QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
    if (content_->size() != size) content_->resize(size);
    // Only now does the bar know its range; a model offset set by code is shown from here.
    QScrollBar* bar = Bar();
    const int offset = static_cast<int>(std::lround(static_cast<const ScrollView&>(*element()).scrollOffset));
    if (bar->value() != offset) {
        const QSignalBlocker quiet(bar);
        bar->setValue(offset);
    }
}

}  // namespace chipsmith
