#pragma once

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

// A ScrollView as a clipping widget: the widgets of the elements below it live inside it,
// where the model puts them relative to the view, and show only within it. Scrolling is the
// model's: whoever scrolls it moves its content (as the chip bar does from its slider), and the
// wheel reaches the system as the snapshot's scroll delta.
class ScrollViewMirror final : public ElementMirror {
    Q_OBJECT
public:
    ScrollViewMirror(ScrollView& view, MirrorContext& context);
    ~ScrollViewMirror() override;
    QWidget& widget() override { return *view_; }
    void Sync() override { view_->SetBackdrop(Backdrop::Of(*element())); }
    QWidget* ChildHost() override { return view_.get(); }

private:
    std::unique_ptr<PanelWidget> view_;
};

}  // namespace chipsmith
