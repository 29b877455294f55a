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
    item.mesh = mesh_;
    item.material = sharedMaterial();
}

}  // namespace chipsmith
