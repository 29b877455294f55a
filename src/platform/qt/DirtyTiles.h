#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

namespace chipsmith {

// The parts of a widget to paint again, kept as a grid of square tiles: marking thousands of
// small boxes costs a few stores each, where uniting them in a QRegion would cost their square.
class DirtyTiles {
public:
    static constexpr int kTile = 32;  // pixels

    // Forgets every mark; the grid covers `size`.
    void Reset(QSize size);
    void Mark(const QRect& rect);
    bool Any() const { return any_; }
    // Whether `rect` touches a marked tile.
    bool Touches(const QRect& rect) const;
    // The marked tiles, as rectangles banded by rows of tiles.
    QRegion Region() const;

private:
    // The range of tiles `rect` covers, clamped to the grid; false when it lies outside.
    bool Span(const QRect& rect, int& x0, int& y0, int& x1, int& y1) const;

    int columns_ = 0, rows_ = 0;
    std::vector<unsigned char> marked_;
    bool any_ = false;
};

}  // namespace chipsmith
