#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/TextLabel.h"
#include "platform/math/Affine.h"

namespace chipsmith {

// Sets `to` to `from` when they differ and says whether they did: for bringing an item up to date.
template <typename T>
bool Assign(T& to, const T& from) {
    if (to == from) return false;
    to = from;
    return true;
}

struct DrawItem {
    enum class Kind { Mesh, Line, Text };
    Kind kind = Kind::Mesh;
    float z = 0;
    int sortingOrder = 0;
    Affine matrix;                 // mesh and text: local to world
    Color color;
    bool opaque = false;           // the material's, as last read: painted at full alpha
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> material;
    // Line: world-space points in DrawList::points, [firstPoint, firstPoint + pointCount).
    int firstPoint = 0, pointCount = 0;
    float startWidth = 0, endWidth = 0;
    // Text
    std::string text;
    float fontSize = 0;            // points; world size = fontSize * TextLabel::kWorldUnitsPerPoint
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// One frame's drawing: items and the view they were culled to. The painter draws larger z
// first, so a smaller z lies on top.
class DrawList {
public:
    Color background{0.1f, 0.1f, 0.12f, 1};
    Affine view;          // world -> screen pixels
    Aabb viewBounds;      // visible world rectangle
    std::vector<DrawItem> items;
    std::vector<Vec2> points;
    // For the graphics' kept list: whether the last frame built it anew (any item may differ)
    // or else which items it rewrote in place (the others are the frame before's).
    bool rebuilt = true;
    std::vector<uint32_t> rewritten;

    void Clear() {
        items.clear();
        points.clear();
        unusedPoints_ = 0;
    }
    // Gives a kept line room for `count` points instead of its pointCount: where its points are
    // when they fit, else at the end of `points`. When the points no item uses any more come to
    // outnumber the others, every line's points are packed again (only firstPoint changes).
    void MakeRoomForPoints(DrawItem& line, int count);
    bool Visible(const Aabb& worldBounds) const { return viewBounds.Overlaps(worldBounds); }
    // Sorts for painting: larger z first, then lower sorting order first, then submission order.
    void SortForPainting();
    // After SortForPainting: the submission index of the item now at `position`.
    uint32_t SubmittedAs(size_t position) const {
        return keptOrder_ ? static_cast<uint32_t>(position) : lastOrder_[position];
    }

private:
    // Reused from frame to frame: the items are sorted by key and then moved once each. A frame
    // whose items come with the same keys as the last one's takes the last order again.
    struct SortKey {
        float z;
        int sortingOrder;
        uint32_t index;
    };
    std::vector<SortKey> sortKeys_;
    std::vector<SortKey> lastKeys_;   // the last frame's keys, as they came
    std::vector<uint32_t> lastOrder_;  // and the order they were put in
    std::vector<DrawItem> sorted_;
    bool keptOrder_ = true;  // the items came sorted
    void PackPoints();

    size_t unusedPoints_ = 0;  // in `points`, left behind by lines that changed their count
    std::vector<Vec2> packed_;  // reused by PackPoints
};

}  // namespace chipsmith
