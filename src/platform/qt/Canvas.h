#pragma once

#include <QWidget>
#include <vector>

#include "platform/qt/DrawListPainter.h"
#include "platform/qt/RepaintParts.h"

namespace chipsmith {

// The workspace canvas: paints the last frame's draw list, and is the parent of the widgets
// that mirror the interface toolkit. Takes keyboard focus when clicked.
//
// A list rewritten in place is repainted in a few rectangles round where its rewritten items were
// and now are; a list built anew, a resize or an exposure is repainted whole.
class Canvas final : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(const QtTextMetrics& fonts);

    // The list to paint (the engine's last frame); the background colour alone until set.
    void Show(const DrawList* list) { list_ = list; }
    // The shown list changed: asks Qt for a repaint of what it changed.
    void Changed();

    long PaintCount() const { return paintCount_; }
    // How many of the paints were of a part of the canvas only.
    long PartPaintCount() const { return partPaintCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const DrawList* list_ = nullptr;
    DrawListPainter painter_;
    // Each item's box on screen as the list now stands, for finding what a change uncovers.
    std::vector<QRect> rects_;
    // What was asked for since the last paint: all of it, or the parts.
    bool wholePending_ = true;
    RepaintParts pending_;
    long paintCount_ = 0;
    long partPaintCount_ = 0;
};

}  // namespace chipsmith
