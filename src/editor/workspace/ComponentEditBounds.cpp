/*
 * Keeps four bar transforms and draws one shared quad mesh through each of them every frame. The
 * transforms are not recomputed while drawing, so whoever resizes or moves the node calls
 * CreateMatrices again, as WorkArea::SetSize does.
 */
#include "editor/workspace/ComponentEditBounds.h"

#include <cmath>

#include "editor/tools/MeshShapeCreator.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

void ComponentEditBounds::Start() {
    MeshShapeCreator::CreateQuadMesh(quadMesh);
    CreateMatrices();
}

void ComponentEditBounds::CreateMatrices() {
    Vec3 p = node().Position();
    Vec3 scale = node().LocalScale();
    // LocalScale is relative to the parent, so the factors multiply up the chain: 2 under a parent
    // of 3 gives 6.
    for (const Node* n = node().Parent(); n; n = n->Parent()) {
        scale.x *= n->LocalScale().x;
        scale.y *= n->LocalScale().y;
    }
    float w = std::abs(scale.x), h = std::abs(scale.y), t = thickness;
    // Bars are centred on the edges and lengthened by t so that the corners close: h = 7.4 and t =
    // 0.1 give 7.5.
    trs[0] = Affine::TRS(p - Vec3(w / 2, 0, 0), 0, {t, h + t, 1});  // left
    trs[1] = Affine::TRS(p + Vec3(w / 2, 0, 0), 0, {t, h + t, 1});  // right
    trs[2] = Affine::TRS(p + Vec3(0, h / 2, 0), 0, {w + t, t, 1});  // top
    trs[3] = Affine::TRS(p - Vec3(0, h / 2, 0), 0, {w + t, t, 1});  // bottom
}

void ComponentEditBounds::Update() {
    if (!quadMesh) return;
    auto& graphics = engine().graphics;
    for (const Affine& m : trs) graphics.DrawMesh(quadMesh, m, *material);
}

}  // namespace chipsmith
