/*
 * Draws a mesh as one item that refers to the mesh instead of copying its triangles. Emit adds the
 * item when the mesh's world box is in view, and Refresh compares that item with the current state
 * field by field. Without a mesh, Emit adds nothing.
 */
#include "platform/graphics/MeshRenderer.h"

#include <limits>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Node.h"

namespace chipsmith {

bool MeshRenderer::WorldBounds(Aabb& out) const {
    // Without a mesh nothing is drawn: a box that is never in view.
    constexpr float inf = std::numeric_limits<float>::infinity();
    out = mesh_ ? mesh_->WorldBounds(node().WorldMatrix()) : Aabb{{inf, inf}, {inf, inf}};
    return true;
}

void MeshRenderer::Emit(DrawList& list) {
    if (!mesh_) return;
    const Affine& m = node().WorldMatrix();
    if (!list.Visible(mesh_->WorldBounds(m))) return;
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Mesh;
    item.z = m.tz;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = sharedMaterial()->color;
    item.opaque = sharedMaterial()->opaque;
    item.mesh = mesh_;
    item.material = sharedMaterial();
}

Retained MeshRenderer::Refresh(DrawItem* item, DrawList&) {
    // Both missing means still nothing to draw; just one missing means the mesh came or went, so
    // the list is rebuilt.
    if (!mesh_ || !item) return mesh_ || item ? Retained::Rebuild : Retained::Same;
    const Affine& m = node().WorldMatrix();
    // Depth and sorting order decide the item's place in the painting order, so a change cannot be
    // written in place.
    if (item->z != m.tz || item->sortingOrder != sortingOrder) return Retained::Rebuild;
    const std::shared_ptr<Material>& material = sharedMaterial();
    bool changed = Assign(item->matrix, m);
    changed |= Assign(item->color, material->color);
    changed |= Assign(item->opaque, material->opaque);
    changed |= Assign(item->mesh, mesh_);
    if (item->material != material) {
        item->material = material;
        changed = true;
    }
    return changed ? Retained::Updated : Retained::Same;
}

}  // namespace chipsmith
