#pragma once

#include <QRect>
#include <QRegion>
#include <vector>

namespace chipsmith {

// What to paint again, as a few rectangles apart from one another: boxes that touch or lie near
// one another join into their bounding rectangle, and past kMostParts every box joins into one.
// Each part is painted on its own, clipped to a single rectangle, which Qt clips at a fraction of
// the cost of a region of many rectangles; far-apart changes (a wire here, a light there) still
// leave the space between them alone.
class RepaintParts {
public:
    static constexpr size_t kMostParts = 8;
    // Boxes this near (in pixels) join: painting the gap costs less than painting twice what
    // crosses it.
    static constexpr int kJoinDistance = 32;

    void Add(const QRect& box);
    void Clear() { parts_.clear(); }
    bool Empty() const { return parts_.empty(); }
    const std::vector<QRect>& Parts() const { return parts_; }
    QRegion Region() const;

private:
    std::vector<QRect> parts_;
};

}  // namespace chipsmith
