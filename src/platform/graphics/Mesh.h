#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/math/Vector.h"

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
};

}  // namespace chipsmith
