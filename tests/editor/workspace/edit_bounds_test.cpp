/*
 * Checks the quad mesh builder and the frame of bars drawn around an edit area. The mesh test
 * calls the builder twice through one shared pointer, so the second call meets a mesh that already
 * holds data. The frame test places the area, runs a frame and reads the bars' matrices, then
 * moves the area and looks again.
 */
#include <gtest/gtest.h>

#include "editor/tools/MeshShapeCreator.h"
#include "editor/workspace/ComponentEditBounds.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"

namespace chipsmith {
namespace {

TEST(MeshShapeCreator, QuadIsAUnitSquareCentredOnTheOrigin) {
    std::shared_ptr<Mesh> mesh;
    MeshShapeCreator::CreateQuadMesh(mesh);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices, (std::vector<Vec3>{{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}}));
    // Both triangles run clockwise and share the diagonal between vertices 1 and 2, top right to
    // bottom left.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh->bounds.min, Vec2(-0.5f, -0.5f));
    EXPECT_EQ(mesh->bounds.max, Vec2(0.5f, 0.5f));

    // Re-creating into the same mesh empties it first rather than appending.
    Mesh* same = mesh.get();
    MeshShapeCreator::CreateQuadMesh(mesh);
    EXPECT_EQ(mesh.get(), same);
    EXPECT_EQ(mesh->vertices.size(), 4u);
}

struct Bar {
    Vec2 centre, scale;
};

TEST(ComponentEditBounds, FourOverlappingBarsFrameTheAreaAndStayWhereTheyWerePlaced) {
    HeadlessPlatform platform;
    Node* area = platform.engine.scene.CreateRoot("Edit Area");
    area->SetLocalTransform({1, 2, 0}, 0, {8, -4, 1});  // a negative scale still gives a positive size
    auto* bounds = area->AddComponent<ComponentEditBounds>();
    bounds->thickness = 0.2f;
    // Position, scale and thickness must be set before this frame, as a later move of the area
    // leaves the bars alone.
    platform.Frame();

    // The area is 8 by 4 around (1, 2), so its edges lie at x = -3 and 5, y = 0 and 4. Each bar is
    // one thickness longer than its side, 4 + 0.2 and 8 + 0.2, which makes the bars overlap at the
    // corners.
    const Bar expected[4] = {{{-3, 2}, {0.2f, 4.2f}},   // left
                             {{5, 2}, {0.2f, 4.2f}},    // right
                             {{1, 4}, {8.2f, 0.2f}},    // top
                             {{1, 0}, {8.2f, 0.2f}}};   // bottom
    for (int i = 0; i < 4; ++i) {
        const Affine& m = bounds->trs[static_cast<size_t>(i)];
        EXPECT_NEAR(m.tx, expected[i].centre.x, 1e-5) << "bar " << i;
        EXPECT_NEAR(m.ty, expected[i].centre.y, 1e-5) << "bar " << i;
        EXPECT_NEAR(m.a, expected[i].scale.x, 1e-5) << "bar " << i;
        EXPECT_NEAR(m.d, expected[i].scale.y, 1e-5) << "bar " << i;
        EXPECT_EQ(m.b, 0);
        EXPECT_EQ(m.c, 0);
    }

    // Moving the area later does not move the frame.
    area->SetLocalPosition({100, 0, 0});
    platform.Frame();
    EXPECT_NEAR(bounds->trs[0].tx, -3, 1e-5);
}

}  // namespace
}  // namespace chipsmith
