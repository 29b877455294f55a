/*
 * Declares a renderer that draws one shared, read-only mesh at its node's transform.
 */
#pragma once

#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/Renderer.h"

namespace chipsmith {

class MeshRenderer final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(MeshRenderer)

    std::shared_ptr<const Mesh> mesh;

    void Emit(DrawList& list) override;
};

}  // namespace chipsmith
