#pragma once

#include <vector>

#include "platform/math/Affine.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith {

// Triangles in local space.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    Aabb bounds;

    void Clear() {
        vertices.clear();
        triangles.clear();
        bounds = {};
    }
    void RecalculateBounds();
    // `bounds` under a local-to-world matrix, as a world-space box.
    Aabb WorldBounds(const Affine& localToWorld) const;
};

}  // namespace chipsmith
