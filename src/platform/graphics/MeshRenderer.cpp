/*
 * Adds one mesh item to the draw list, at the depth of the node's z offset. Culling trusts the box
 * stored in the mesh, so a stale box can hide it.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/graphics/DrawList.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void MeshRenderer::Emit(DrawList& list) {
    if (!mesh) return;
    const Affine& m = node().WorldMatrix();
    if (!list.Visible(mesh->WorldBounds(m))) return;
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Mesh;
    item.z = m.tz;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = sharedMaterial()->color;
    item.mesh = mesh;
    item.material = sharedMaterial();
}

}  // namespace chipsmith
