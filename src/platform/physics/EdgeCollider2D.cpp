/*
 * Treats a polyline as a wire with thickness: a test passes when some segment lies within the
 * wire's radius of the point, circle or box. RefreshShape turns the local points into world points
 * and a world radius, and the tests read only those, after EnsureCurrent. Distances are compared
 * squared, which spares a square root per segment.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry2D.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

using namespace geometry2d;

namespace {

// Calls `test` on each segment of the polyline (a lone point is a segment of length zero) and
// stops at the first that returns true.
template <typename F>
bool AnySegment(const std::vector<Vec2>& points, F&& test) {
    if (points.size() == 1) return test(points[0], points[0]);
    // An empty polyline skips the loop, so it is never hit.
    for (size_t i = 1; i < points.size(); ++i)
        if (test(points[i - 1], points[i])) return true;
    return false;
}

}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vec2> localPoints) {
    points_ = std::move(localPoints);
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
    // Written as a negation so that NaN is caught along with negative values.
    LOG_FAIL_IF(!(r >= 0), "EdgeCollider2D: the edge radius must not be negative");
    edgeRadius_ = r;
    ShapeChanged();
}

Aabb EdgeCollider2D::RefreshShape() {
    const Affine& m = node().WorldMatrix();
    // The radius follows the x scale, as a uniformly scaled wire would.
    worldRadius_ = edgeRadius_ * std::sqrt(m.a * m.a + m.b * m.b);
    world_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) world_[i] = m.Apply(Vec3(points_[i])).XY();
    // With no points to enclose, the bounds shrink to the node's position.
    if (world_.empty()) {
        Vec2 at{m.tx, m.ty};
        return {at, at};
    }
    Aabb b{world_[0], world_[0]};
    for (Vec2 p : world_) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // The index discards colliders by their bounds before the exact test, so the bounds must
    // include the thickness or hits on the wire's rim would be lost.
    Vec2 r{worldRadius_, worldRadius_};
    return {b.min - r, b.max + r};
}

bool EdgeCollider2D::ContainsPoint(Vec2 worldPoint) const {
    EnsureCurrent();
    float reach = worldRadius_ + kEpsilon;
    return AnySegment(world_, [&](Vec2 a, Vec2 b) { return SqrDistanceToSegment(worldPoint, a, b) <= reach * reach; });
}

bool EdgeCollider2D::OverlapsCircle(Vec2 center, float radius) const {
    EnsureCurrent();
    // The two radii add up: a wire of 0.1 and a circle of 0.5 touch when the circle's centre is
    // 0.6 from the line.
    float reach = worldRadius_ + std::max(radius, 0.0f) + kEpsilon;
    return AnySegment(world_, [&](Vec2 a, Vec2 b) { return SqrDistanceToSegment(center, a, b) <= reach * reach; });
}

bool EdgeCollider2D::OverlapsBox(const Aabb& box) const {
    EnsureCurrent();
    float reach = worldRadius_ + kEpsilon;
    return AnySegment(world_, [&](Vec2 a, Vec2 b) { return SqrDistanceSegmentToBox(a, b, box) <= reach * reach; });
}

}  // namespace chipsmith
