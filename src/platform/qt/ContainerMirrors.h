#pragma once

#include <QScrollArea>
#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A plain rectangle that paints its element's background: Panel, and any element kind without
// a mirror of its own.
class PanelWidget final : public QWidget {
    Q_OBJECT
public:
    explicit PanelWidget(QWidget* parent) : QWidget(parent) {}
    void SetBackdrop(const Backdrop& b);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Backdrop backdrop_;
};

class PanelMirror final : public ElementMirror {
    Q_OBJECT
public:
    PanelMirror(UIElement& element, MirrorContext& context);
    QWidget& widget() override { return *panel_; }
    void Sync() override { panel_->SetBackdrop(Backdrop::Of(*element())); }

private:
    std::unique_ptr<PanelWidget> panel_;
};

// A ScrollView as a QScrollArea. The widgets of the elements below it live in the area's
// content, placed where the model puts them relative to the view; the content grows to hold
// them. The scroll position and the model's scrollOffset follow each other.
class ScrollViewMirror final : public ElementMirror {
    Q_OBJECT
public:
    ScrollViewMirror(ScrollView& view, MirrorContext& context);
    ~ScrollViewMirror() override;
    QWidget& widget() override { return *area_; }
    void Sync() override;
    QWidget* ChildHost() override { return content_; }
    void FitChildren() override;

private:
    QScrollBar* Bar() const;

    std::unique_ptr<QScrollArea> area_;
    QWidget* content_;  // owned by the area
};

}  // namespace chipsmith
