/*
 * Builds a flat quad, either into a caller's mesh or, on first use, into one that later calls to
 * Quad share.
 */
#include "editor/tools/MeshShapeCreator.h"

namespace chipsmith {

void MeshShapeCreator::InitMesh(std::shared_ptr<Mesh>& mesh) {
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Clear();
}

void MeshShapeCreator::CreateQuadMesh(std::shared_ptr<Mesh>& mesh) {
    InitMesh(mesh);
    mesh->vertices = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}};
    // Both triangles wind clockwise with x right and y up.
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    mesh->RecalculateBounds();
}

std::shared_ptr<const Mesh> MeshShapeCreator::Quad() {
    static std::shared_ptr<Mesh> quad = [] {
        std::shared_ptr<Mesh> m;
        CreateQuadMesh(m);
        return m;
    }();
    return quad;
}

}  // namespace chipsmith
