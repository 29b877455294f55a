#pragma once

#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/math/Vector.h"

namespace chipsmith {

// A polyline of constant or tapering width, round-jointed.
class LineRenderer final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(LineRenderer)

    std::vector<Vec3> positions;  // world space when useWorldSpace, else local to the node
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = false;

    void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
    void Emit(DrawList& list) override;
};

}  // namespace chipsmith
