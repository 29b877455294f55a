/*
 * Computes a mesh's flat box from its vertices and carries that box into world space without
 * visiting them again, so the box must be recalculated after the vertices change.
 */
#include "platform/graphics/Mesh.h"

#include <algorithm>
#include <cmath>

namespace chipsmith {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    bounds = {vertices[0].XY(), vertices[0].XY()};
    for (const Vec3& v : vertices) {
        bounds.min = {std::min(bounds.min.x, v.x), std::min(bounds.min.y, v.y)};
        bounds.max = {std::max(bounds.max.x, v.x), std::max(bounds.max.y, v.y)};
    }
}

Aabb Mesh::WorldBounds(const Affine& m) const {
    Vec2 center = m.Apply(Vec3(bounds.Center())).XY();
    Vec2 half = bounds.Size() * 0.5f;
    // Absolute values keep the box upright under rotation: a quarter turn (a 0, b 1, c -1, d 0) of
    // half size (2, 1) reaches (1, 2).
    Vec2 reach{std::abs(m.a * half.x) + std::abs(m.c * half.y), std::abs(m.b * half.x) + std::abs(m.d * half.y)};
    return {center - reach, center + reach};
}

}  // namespace chipsmith
