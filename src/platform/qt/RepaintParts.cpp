/*
 * Merges boxes as they are added, so the parts stay few and apart.
 */
#include "platform/qt/RepaintParts.h"

namespace chipsmith {

namespace {

// With d at 32, a box ending at pixel 9 reaches 41: a gap of 31 pixels joins, one of 32 does not.
bool Near(const QRect& a, const QRect& b) {
    const int d = RepaintParts::kJoinDistance;
    return a.adjusted(-d, -d, d, d).intersects(b);
}

}  // namespace

void RepaintParts::Add(const QRect& box) {
    if (box.isEmpty()) return;
    QRect joined = box;
    // Whatever the grown box now reaches joins it too, until it reaches nothing more.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < parts_.size();) {
            if (!Near(parts_[i], joined)) {
                ++i;
                continue;
            }
            joined |= parts_[i];
            // The last part moves into this slot, so i stays put to test it too.
            parts_[i] = parts_.back();
            parts_.pop_back();
            grew = true;
        }
    }
    parts_.push_back(joined);
    if (parts_.size() <= kMostParts) return;
    QRect all;
    for (const QRect& part : parts_) all |= part;
    parts_.assign(1, all);
}

QRegion RepaintParts::Region() const {
    QRegion region;
    for (const QRect& part : parts_) region += part;
    return region;
}

}  // namespace chipsmith
