/*
 * Keeps a box's world shape as a centre and two half-edge vectors, so rotation, uneven scale and
 * shear all reduce to tests on parallelograms. RefreshShape derives that shape from the node's
 * matrix, and each test calls EnsureCurrent before reading it. Points and axis-aligned boxes go
 * through the same separating-axis test, a point being a parallelogram with zero half-edges.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Geometry2D.h"
#include "platform/scene/Node.h"

namespace chipsmith {

using namespace geometry2d;

namespace {

// Shadow half-width of a parallelogram (centre plus half-edge vectors) on a unit axis.
float Extent(Vec2 axis, Vec2 halfX, Vec2 halfY) { return std::abs(axis.Dot(halfX)) + std::abs(axis.Dot(halfY)); }

// Separating-axis test of two parallelograms. Besides the edge normals it tries the edge
// directions and the world axes, so boxes squashed to a segment or a point stay exact.
bool Parallelograms(Vec2 c1, Vec2 hx1, Vec2 hy1, Vec2 c2, Vec2 hx2, Vec2 hy2) {
    // Two world axes plus two for each of the four half-edges: ten at most.
    Vec2 axes[10] = {{1, 0}, {0, 1}};
    int count = 2;
    for (Vec2 h : {hx1, hy1, hx2, hy2}) {
        Vec2 u = h.Normalized();
        // A squashed edge has no direction to offer; the remaining axes still decide.
        if (u == Vec2{}) continue;
        axes[count++] = u;
        axes[count++] = Perp(u);
    }
    Vec2 d = c2 - c1;
    for (int i = 0; i < count; ++i) {
        Vec2 n = axes[i];
        if (std::abs(n.Dot(d)) > Extent(n, hx1, hy1) + Extent(n, hx2, hy2) + kEpsilon) return false;
    }
    return true;
}

}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

Aabb BoxCollider2D::RefreshShape() {
    const Affine& m = node().WorldMatrix();
    center_ = m.Apply(Vec3(offset_)).XY();
    halfX_ = m.ApplyVector({size_.x * 0.5f, 0});
    halfY_ = m.ApplyVector({0, size_.y * 0.5f});
    corners_[0] = center_ - halfX_ - halfY_;
    corners_[1] = center_ + halfX_ - halfY_;
    corners_[2] = center_ + halfX_ + halfY_;
    corners_[3] = center_ - halfX_ + halfY_;
    // The bounds of a parallelogram reach as far as both half-edges together: size (2, 1) turned
    // by 90 degrees has half-edges (0, 1) and (-0.5, 0), so the reach is (0.5, 1).
    Vec2 reach{std::abs(halfX_.x) + std::abs(halfY_.x), std::abs(halfX_.y) + std::abs(halfY_.y)};
    return {center_ - reach, center_ + reach};
}

bool BoxCollider2D::ContainsPoint(Vec2 worldPoint) const {
    EnsureCurrent();
    return Parallelograms(center_, halfX_, halfY_, worldPoint, {}, {});
}

bool BoxCollider2D::OverlapsCircle(Vec2 center, float radius) const {
    EnsureCurrent();
    // A circle wholly inside the box may reach no edge, so its centre is tested before the edge
    // distances.
    if (Parallelograms(center_, halfX_, halfY_, center, {}, {})) return true;
    float reach = std::max(radius, 0.0f) + kEpsilon;
    for (int i = 0; i < 4; ++i)
        if (SqrDistanceToSegment(center, corners_[i], corners_[(i + 1) % 4]) <= reach * reach) return true;
    return false;
}

bool BoxCollider2D::OverlapsBox(const Aabb& box) const {
    EnsureCurrent();
    Vec2 half = box.Size() * 0.5f;
    return Parallelograms(center_, halfX_, halfY_, box.Center(), {half.x, 0}, {0, half.y});
}

}  // namespace chipsmith
