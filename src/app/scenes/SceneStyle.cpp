/*
 * Supplies the workspace scene's shared palette and disc mesh and puts coloured quads and discs on
 * nodes. Palette and disc are built on first use and handed out as the same const object from then
 * on, while each renderer gets its own MakeMaterial call for its colour.
 */
#include "app/scenes/SceneStyle.h"

#include <cmath>
#include <numbers>

#include "editor/chips/Palette.h"
#include "editor/tools/MeshShapeCreator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Node.h"

namespace chipsmith::scene_style {

std::shared_ptr<const Palette> SharedPalette() {
    static const auto palette = std::make_shared<const Palette>();
    return palette;
}

std::shared_ptr<const Mesh> DiscMesh() {
    static const std::shared_ptr<const Mesh> disc = [] {
        auto mesh = std::make_shared<Mesh>();
        constexpr int kSegments = 24;
        // Vertex 0 is the centre; the rim follows at radius 0.5 as vertices 1 to 24.
        mesh->vertices.push_back({0, 0, 0});
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
            mesh->vertices.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), 0});
        }
        for (int i = 0; i < kSegments; ++i) {
            mesh->triangles.push_back(0);
            mesh->triangles.push_back(1 + i);
            // The remainder closes the fan: for i = 23 the last corner is 1 + 24 % 24 = 1, the
            // first rim vertex, and not 25, which does not exist.
            mesh->triangles.push_back(1 + (i + 1) % kSegments);
        }
        mesh->RecalculateBounds();
        return mesh;
    }();
    return disc;
}

std::shared_ptr<Material> MakeMaterial(Color c) { return Material::Make(c); }

MeshRenderer* AddQuad(Node& node, Color colour) {
    auto* renderer = node.AddComponent<MeshRenderer>();
    renderer->SetMesh(MeshShapeCreator::Quad());
    renderer->SetSharedMaterial(MakeMaterial(colour));
    return renderer;
}

MeshRenderer* AddDisc(Node& node, Color colour) {
    auto* renderer = node.AddComponent<MeshRenderer>();
    renderer->SetMesh(DiscMesh());
    renderer->SetSharedMaterial(MakeMaterial(colour));
    return renderer;
}

}  // namespace chipsmith::scene_style
