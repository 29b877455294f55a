/*
 * Turns a list of positions into one line item of a draw list. The points are appended to the
 * list's shared point array, and the item refers to them by start index and count, so they must
 * stay in one unbroken run. The box for culling grows while the points are written, so a line that
 * turns out not to be visible takes its points back out.
 */
#include "platform/graphics/LineRenderer.h"

#include <algorithm>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void LineRenderer::Emit(DrawList& list) {
    if (positions.size() < 2) return;
    const Affine& m = node().WorldMatrix();
    size_t first = list.points.size();
    float z = 0;
    Aabb bounds;
    for (size_t i = 0; i < positions.size(); ++i) {
        Vec3 w = useWorldSpace ? positions[i] : m.Apply(positions[i]);
        Vec2 p = w.XY();
        // The first point sets the depth of the whole line and starts the box.
        if (i == 0) {
            z = w.z;
            bounds = {p, p};
        }
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
        list.points.push_back(p);
    }
    // Half the greater width goes on every side: widths 0.1 and 0.3 widen the box by 0.15.
    float pad = std::max(startWidth, endWidth) * 0.5f;
    bounds.min -= Vec2{pad, pad};
    bounds.max += Vec2{pad, pad};
    if (!list.Visible(bounds)) {
        list.points.resize(first);
        return;
    }
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Line;
    item.z = z;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = sharedMaterial()->color;
    item.material = sharedMaterial();
    item.firstPoint = static_cast<int>(first);
    item.pointCount = static_cast<int>(positions.size());
    item.startWidth = startWidth;
    item.endWidth = endWidth;
}

}  // namespace chipsmith
