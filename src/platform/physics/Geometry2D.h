#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith::geometry2d {

// Slack for boundary tests, in world units: points on an edge count as inside even after the
// rounding of a rotated or scaled transform.
inline constexpr float kEpsilon = 1e-5f;

inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }

inline Vec2 ClosestPointOnSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 d = b - a;
    float len = d.SqrMagnitude();
    if (len == 0) return a;
    float t = std::clamp((p - a).Dot(d) / len, 0.0f, 1.0f);
    return a + d * t;
}

inline float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    return (ClosestPointOnSegment(a, b, p) - p).SqrMagnitude();
}

inline float SqrDistanceToBox(Vec2 p, const Aabb& box) {
    float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return dx * dx + dy * dy;
}

// Whether the segment meets the box: separating axes x, y and the segment's normal.
inline bool SegmentTouchesBox(Vec2 a, Vec2 b, const Aabb& box) {
    if (std::max(a.x, b.x) < box.min.x || std::min(a.x, b.x) > box.max.x) return false;
    if (std::max(a.y, b.y) < box.min.y || std::min(a.y, b.y) > box.max.y) return false;
    Vec2 n = Perp(b - a);
    float s = n.Dot(a);
    float c0 = n.Dot(box.min), c1 = n.Dot({box.max.x, box.min.y});
    float c2 = n.Dot(box.max), c3 = n.Dot({box.min.x, box.max.y});
    float lo = std::min({c0, c1, c2, c3}), hi = std::max({c0, c1, c2, c3});
    float slack = kEpsilon * std::sqrt(n.SqrMagnitude());
    return s >= lo - slack && s <= hi + slack;
}

// Between non-crossing convex shapes the shortest distance runs from a corner of one of them.
inline float SqrDistanceSegmentToBox(Vec2 a, Vec2 b, const Aabb& box) {
    if (SegmentTouchesBox(a, b, box)) return 0;
    float best = std::min(SqrDistanceToBox(a, box), SqrDistanceToBox(b, box));
    const Vec2 corners[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    for (Vec2 c : corners) best = std::min(best, SqrDistanceToSegment(c, a, b));
    return best;
}

}  // namespace chipsmith::geometry2d
