#pragma once

#include <QWidget>

#include "platform/qt/DrawListPainter.h"

namespace chipsmith {

// The workspace canvas: paints the last frame's draw list, and is the parent of the widgets
// that mirror the interface toolkit. Takes keyboard focus when clicked.
class Canvas final : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(const QtTextMetrics& fonts);

    // The list to paint (the engine's last frame); the background colour alone until set.
    void Show(const DrawList* list) { list_ = list; }

    long PaintCount() const { return paintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DrawList* list_ = nullptr;
    DrawListPainter painter_;
    long paintCount_ = 0;
};

}  // namespace chipsmith
