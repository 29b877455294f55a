/*
 * Turns a polyline into one draw item and keeps that item current between rebuilds. Emit culls by
 * the padded box, then appends the cached world points to the list's point array; Refresh later
 * rewrites the same item in place or asks for a rebuild. Two caches go stale separately: the box
 * of the points in their own space, and the world points, which a transform change also outdates.
 * Both are computed from the first point on, so the callers check for at least two points
 * beforehand.
 */
#include "platform/graphics/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void LineRenderer::SetWidths(float start, float end) {
    if (start == startWidth_ && end == endWidth_) return;
    startWidth_ = start;
    endWidth_ = end;
    BoundsChanged();
}

Aabb LineRenderer::PaddedWorldBounds() const {
    if (pointsStale_) {
        pointBounds_ = {positions_[0].XY(), positions_[0].XY()};
        for (const Vec3& p : positions_) {
            pointBounds_.min = {std::min(pointBounds_.min.x, p.x), std::min(pointBounds_.min.y, p.y)};
            pointBounds_.max = {std::max(pointBounds_.max.x, p.x), std::max(pointBounds_.max.y, p.y)};
        }
        pointsStale_ = false;
    }
    Aabb bounds = pointBounds_;
    if (!useWorldSpace_) {
        // The box around the transformed box: never smaller than the transformed points' own.
        const Affine& m = node().WorldMatrix();
        const Vec2 center = m.Apply(Vec3(pointBounds_.Center())).XY();
        const Vec2 half = pointBounds_.Size() * 0.5f;
        // Absolute values keep the extent positive under rotation or mirroring. A half size of (2,
        // 1) turned by 90 degrees (a = 0, b = 1, c = -1, d = 0) gives a reach of (1, 2).
        const Vec2 reach{std::abs(m.a * half.x) + std::abs(m.c * half.y), std::abs(m.b * half.x) + std::abs(m.d * half.y)};
        bounds = {center - reach, center + reach};
    }
    // Half the wider end covers the whole line: widths 0.1 and 0.3 pad every side by 0.15.
    const float pad = std::max(startWidth_, endWidth_) * 0.5f;
    bounds.min -= Vec2{pad, pad};
    bounds.max += Vec2{pad, pad};
    return bounds;
}

bool LineRenderer::WorldBounds(Aabb& out) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    out = positions_.size() < 2 ? Aabb{{inf, inf}, {inf, inf}} : PaddedWorldBounds();  // nothing drawn
    return true;
}

bool LineRenderer::UpdateWorldPoints() {
    if (!worldStale_) return false;
    const Affine& m = node().WorldMatrix();
    worldPoints_.clear();
    for (const Vec3& p : positions_) worldPoints_.push_back(useWorldSpace_ ? p.XY() : m.Apply(p).XY());
    worldZ_ = useWorldSpace_ ? positions_[0].z : m.Apply(positions_[0]).z;
    worldStale_ = false;
    return true;
}

Retained LineRenderer::Refresh(DrawItem* item, DrawList& list) {
    // With too few points and no item nothing changes; when just one of the two is missing, the
    // line appears or disappears, which takes a rebuild.
    if (positions_.size() < 2 || !item) return positions_.size() < 2 && !item ? Retained::Same : Retained::Rebuild;
    // This must precede the depth test, which reads the worldZ_ it sets. If a rebuild follows,
    // Emit reuses the points computed here.
    const bool moved = UpdateWorldPoints();
    if (item->z != worldZ_ || item->sortingOrder != sortingOrder) return Retained::Rebuild;
    const auto count = static_cast<int>(worldPoints_.size());
    if (count != item->pointCount) list.MakeRoomForPoints(*item, count);
    bool changed = moved;
    if (moved) std::copy(worldPoints_.begin(), worldPoints_.end(), list.points.begin() + item->firstPoint);
    changed |= Assign(item->matrix, node().WorldMatrix());
    changed |= Assign(item->color, sharedMaterial()->color);
    changed |= Assign(item->opaque, sharedMaterial()->opaque);
    changed |= Assign(item->startWidth, startWidth_);
    changed |= Assign(item->endWidth, endWidth_);
    if (item->material != sharedMaterial()) {
        item->material = sharedMaterial();
        changed = true;
    }
    return changed ? Retained::Updated : Retained::Same;
}

void LineRenderer::Emit(DrawList& list) {
    if (positions_.size() < 2 || !list.Visible(PaddedWorldBounds())) return;
    const Affine& m = node().WorldMatrix();
    UpdateWorldPoints();
    // Taken before the insertion, so it is the index of this line's first point. An index stays
    // valid when the array grows.
    const size_t first = list.points.size();
    list.points.insert(list.points.end(), worldPoints_.begin(), worldPoints_.end());
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Line;
    item.z = worldZ_;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = sharedMaterial()->color;
    item.opaque = sharedMaterial()->opaque;
    item.material = sharedMaterial();
    item.firstPoint = static_cast<int>(first);
    item.pointCount = static_cast<int>(positions_.size());
    item.startWidth = startWidth_;
    item.endWidth = endWidth_;
}

}  // namespace chipsmith
