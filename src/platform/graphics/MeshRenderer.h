/*
 * Holds a shared, read-only mesh and draws it at its node's transform.
 */
#pragma once

#include <memory>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/Renderer.h"

namespace chipsmith {

class MeshRenderer final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(MeshRenderer)

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // Null is allowed and makes the renderer draw nothing. The graphics are told on every call,
    // even when the same mesh is set again.
    void SetMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        BoundsChanged();
    }

    void Emit(DrawList& list) override;
    Retained Refresh(DrawItem* item, DrawList& list) override;
    bool ToldOfChanges() const override { return true; }
    bool WorldBounds(Aabb& out) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace chipsmith
