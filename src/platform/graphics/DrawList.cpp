/*
 * Keeps the shared point storage of lines compact and puts a frame's items into painting order.
 * Lines refer to their points by position, so packing rewrites firstPoint, while sorting moves
 * whole items and leaves the points alone.
 */
#include "platform/graphics/DrawList.h"

#include <algorithm>

namespace chipsmith {

void DrawList::MakeRoomForPoints(DrawItem& line, int count) {
    const auto old = static_cast<size_t>(line.pointCount);
    const auto wanted = static_cast<size_t>(count);
    if (wanted <= old) {
        unusedPoints_ += old - wanted;
    } else {
        // The old points are not copied, so the caller has to write all of them again. Growing a
        // line from 4 to 6 in an array of 10 leaves 4 unused, sets firstPoint to 10 and makes the
        // array 16 long.
        unusedPoints_ += old;
        line.firstPoint = static_cast<int>(points.size());
        points.resize(points.size() + wanted);
    }
    line.pointCount = count;
    if (2 * unusedPoints_ > points.size()) PackPoints();
}

void DrawList::PackPoints() {
    packed_.clear();
    packed_.reserve(points.size() - unusedPoints_);
    for (DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Line) continue;
        const auto first = points.begin() + item.firstPoint;
        item.firstPoint = static_cast<int>(packed_.size());
        packed_.insert(packed_.end(), first, first + item.pointCount);
    }
    points.swap(packed_);
    unusedPoints_ = 0;
}

void DrawList::SortForPainting() {
    sortKeys_.clear();
    for (uint32_t i = 0; i < items.size(); ++i) sortKeys_.push_back({items[i].z, items[i].sortingOrder, i});
    const auto before = [](const SortKey& l, const SortKey& r) {
        if (l.z != r.z) return l.z > r.z;
        if (l.sortingOrder != r.sortingOrder) return l.sortingOrder < r.sortingOrder;
        // The index makes every key distinct, so std::sort keeps submission order on ties.
        return l.index < r.index;
    };
    keptOrder_ = std::is_sorted(sortKeys_.begin(), sortKeys_.end(), before);
    if (keptOrder_) return;
    const auto same = [](const SortKey& l, const SortKey& r) { return l.z == r.z && l.sortingOrder == r.sortingOrder; };
    // lastKeys_ and lastOrder_ change together; a frame that came already sorted leaves both as
    // they were.
    if (!std::equal(sortKeys_.begin(), sortKeys_.end(), lastKeys_.begin(), lastKeys_.end(), same)) {
        lastKeys_ = sortKeys_;
        std::sort(sortKeys_.begin(), sortKeys_.end(), before);
        lastOrder_.clear();
        for (const SortKey& key : sortKeys_) lastOrder_.push_back(key.index);
    }
    sorted_.clear();
    for (uint32_t index : lastOrder_) sorted_.push_back(std::move(items[index]));
    items.swap(sorted_);
}

}  // namespace chipsmith
