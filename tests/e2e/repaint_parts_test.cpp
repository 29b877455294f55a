// The parts of the canvas a frame asks to paint again: near boxes join, far ones stay apart,
// and past a few every box joins into one.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/qt/RepaintParts.h"

namespace chipsmith::e2e {
namespace {

// Orders boxes by left edge, then top edge, so a comparison doesn't depend on the order in which
// the parts were kept.
std::vector<QRect> Sorted(std::vector<QRect> rects) {
    std::sort(rects.begin(), rects.end(),
              [](const QRect& a, const QRect& b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    return rects;
}

TEST(RepaintParts, NearBoxesJoinFarOnesStayApartAndTooManyBecomeOne) {
    // Boxes are added in the listed order, which matters in the later rows. In the "grown part"
    // row the fourth box first overlaps the one at the origin; the resulting part ends at 70,
    // which is 30 short of the boxes at 100 in x and in y, and so takes both in as 110 by 110.
    struct Row {
        const char* what;
        std::vector<QRect> boxes;
        std::vector<QRect> parts;
    } rows[] = {
        {"far apart", {{0, 0, 10, 10}, {200, 0, 10, 10}}, {{0, 0, 10, 10}, {200, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"near", {{0, 0, 10, 10}, {30, 0, 10, 10}}, {{0, 0, 40, 10}}},
        {"a box that reaches two parts joins all three",
         {{0, 0, 10, 10}, {200, 0, 10, 10}, {5, 0, 200, 4}},
         {{0, 0, 210, 10}}},
        {"a grown part that comes near another takes it in",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {0, 100, 10, 10}, {0, 0, 70, 70}},
         {{0, 0, 110, 110}}},
        {"an empty box adds nothing", {{0, 0, 10, 10}, {}}, {{0, 0, 10, 10}}},
    };
    for (const Row& row : rows) {
        RepaintParts parts;
        for (const QRect& box : row.boxes) parts.Add(box);
        EXPECT_EQ(Sorted(parts.Parts()), Sorted(row.parts)) << row.what;
    }

    RepaintParts many;
    // The bound is inclusive, so this adds one box more than kMostParts. The last starts at
    // kMostParts * 100 and is 10 wide, which gives the width expected below.
    for (int i = 0; i <= static_cast<int>(RepaintParts::kMostParts); ++i) many.Add({i * 100, 0, 10, 10});
    EXPECT_EQ(many.Parts(), (std::vector<QRect>{{0, 0, static_cast<int>(RepaintParts::kMostParts) * 100 + 10, 10}}))
        << "past the most parts, one over all of them";
    EXPECT_EQ(many.Region(), QRegion(many.Parts()[0]));
    many.Clear();
    EXPECT_TRUE(many.Empty());
}

}  // namespace
}  // namespace chipsmith::e2e
