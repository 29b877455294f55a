/*
 * Keeps a coarse record of which parts of a widget need painting. Reset sizes the grid and must
 * run again when the size changes; until then Span clamps marks and queries to the old grid. Mark
 * and Touches share Span, so both round a rectangle out to whole tiles.
 */
#include "platform/qt/DirtyTiles.h"

#include <algorithm>

namespace chipsmith {

void DirtyTiles::Reset(QSize size) {
    // Rounds up so a partial tile at the edge counts: a width of 65 gives (65 + 31) / 32 = 3
    // columns.
    columns_ = std::max(0, (size.width() + kTile - 1) / kTile);
    rows_ = std::max(0, (size.height() + kTile - 1) / kTile);
    marked_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    any_ = false;
}

bool DirtyTiles::Span(const QRect& rect, int& x0, int& y0, int& x1, int& y1) const {
    if (rect.isEmpty() || rect.right() < 0 || rect.bottom() < 0) return false;
    // QRect's right and bottom are inclusive, so x 30 with width 5 ends at 34 and covers tiles 0
    // and 1. An empty grid makes x1 or y1 -1, and the result is false.
    x0 = std::max(0, rect.left() / kTile);
    y0 = std::max(0, rect.top() / kTile);
    x1 = std::min(columns_ - 1, rect.right() / kTile);
    y1 = std::min(rows_ - 1, rect.bottom() / kTile);
    return x0 <= x1 && y0 <= y1;
}

void DirtyTiles::Mark(const QRect& rect) {
    int x0, y0, x1, y1;
    if (!Span(rect, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y)
        std::fill_n(marked_.begin() + y * columns_ + x0, x1 - x0 + 1, static_cast<unsigned char>(1));
    any_ = true;
}

bool DirtyTiles::Touches(const QRect& rect) const {
    int x0, y0, x1, y1;
    if (!Span(rect, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y) {
        const auto row = marked_.begin() + y * columns_;
        if (std::find(row + x0, row + x1 + 1, 1) != row + x1 + 1) return true;
    }
    return false;
}

QRegion DirtyTiles::Region() const {
    std::vector<QRect> rects;
    for (int y = 0; y < rows_; ++y) {
        const unsigned char* row = marked_.data() + y * columns_;
        for (int x = 0; x < columns_;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            // Joins neighbouring marked tiles into one rectangle. QRegion::setRects relies on
            // this, as it needs rectangles sorted by row, not overlapping and not touching
            // sideways within a band.
            const int from = x;
            while (x < columns_ && row[x]) ++x;
            rects.emplace_back(from * kTile, y * kTile, (x - from) * kTile, kTile);
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace chipsmith
