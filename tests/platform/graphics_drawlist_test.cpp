/*
 * Checks how renderers and immediate draws become a DrawList and how that list is carried from
 * frame to frame. Early tests cover culling, the contents of items and the painting order. Later
 * ones change one thing, let a frame bring the kept list up to date and compare it with a list
 * that graphics.Build makes from nothing. The list's rebuilt and rewritten and the graphics'
 * LastFrameChanged tell which way a frame took: a new list, some items rewritten in place, or
 * nothing at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/DrawList.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"

namespace chipsmith {
namespace {

// A square of side 1 around its node, made of two triangles that share the diagonal from vertex 0
// to 2. The bounds are computed after the vertices are set, because culling goes by them; they
// reach 0.5 to each side.
std::shared_ptr<Mesh> UnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

// A 1600 x 900 screen and a main camera at the origin showing y from -5 to 5 (x to +-8.89).
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() {
        Node* eye = scene.CreateRoot("Main Camera");
        eye->tag = "MainCamera";
        eye->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // Becomes the list's background while this is the main camera; without a main camera the
        // list keeps its default.
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    }

    // All quads share one mesh, but material() gives each renderer a material of its own, so
    // colouring one leaves the others alone. Without a parent the quad becomes a root node, and
    // position is then its world position.
    MeshRenderer* Quad(Vec3 position, Color color = Color::White(), Node* parent = nullptr) {
        Node* n = parent ? parent->AddChild("Quad") : scene.CreateRoot("Quad");
        n->SetLocalPosition(position);
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetMesh(quad);
        r->material().color = color;
        return r;
    }

    // Hands out the engine's own list, which the next frame may change. Read what is needed before
    // calling Frame() again, or copy the list.
    const DrawList& Frame() {
        platform.Frame();
        return platform.engine.drawList();
    }

    HeadlessPlatform platform;
    // Refers into platform and so has to be declared after it: members are initialised in the
    // order of their declaration, and all of them before the constructor's body uses scene.
    Scene& scene = platform.engine.scene;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> quad = UnitQuad();
};

TEST_F(DrawListTest, MeshesOutsideTheViewAreCulled) {
    // The view ends at x = 8.89 and y = 5, and a quad reaches 0.5 from its centre. At x = 9.3 its
    // left edge is at 8.8, still inside; at 9.5 it is at 9.0, outside. At y = -5.4 the top edge is
    // at -4.9, inside; at 5.6 the bottom edge is at 5.1, outside.
    struct Row {
        const char* what;
        Vec3 position;
        bool drawn;
    } rows[] = {
        {"centre", {0, 0, 0}, true},
        {"overlapping the right edge", {9.3f, 0, 0}, true},
        {"past the right edge", {9.5f, 0, 0}, false},
        {"overlapping the bottom edge", {0, -5.4f, 0}, true},
        {"past the top edge", {0, 5.6f, 0}, false},
        {"far away", {100, 100, 0}, false},
    };
    for (const auto& r : rows) {
        MeshRenderer* m = Quad(r.position);
        const DrawList& list = Frame();
        EXPECT_EQ(list.items.size(), r.drawn ? 1u : 0u) << r.what;
        // Switched off so that the next row's quad is the only one that can be drawn.
        m->node().SetActive(false);
    }
}

TEST_F(DrawListTest, CullingFollowsTheCameraAndTheScale) {
    MeshRenderer* m = Quad({20, 0, 0});
    EXPECT_TRUE(Frame().items.empty());
    // The view now covers x from 11.1 to 28.9, so the quad at 20 is drawn although it did not move
    // itself.
    camera->node().SetLocalPosition({20, 0, -10});
    EXPECT_EQ(Frame().items.size(), 1u);
    camera->node().SetLocalPosition({0, 0, -10});
    m->node().SetLocalScale({24, 1, 1});  // now reaches from x = 8 to 32
    EXPECT_EQ(Frame().items.size(), 1u);
}

// A renderer culled in one frame is remembered by its box: each way of bringing it into view
// must make the next frame draw it.
TEST_F(DrawListTest, ACulledRendererIsDrawnOnceAChangeBringsItIntoView) {
    struct Row {
        const char* what;
        // Gets both culled renderers and changes one; drawn names the kind that has to appear.
        std::function<void(MeshRenderer&, LineRenderer&)> change;
        DrawItem::Kind drawn;
    };
    const std::vector<Row> rows = {
        {"the quad's node moves", [](MeshRenderer& m, LineRenderer&) { m.node().SetLocalPosition({0, 0, 0}); },
         DrawItem::Kind::Mesh},
        {"the quad's parent moves",
         [](MeshRenderer& m, LineRenderer&) { m.node().Parent()->SetLocalPosition({-20, 0, 0}); }, DrawItem::Kind::Mesh},
        {"the quad's mesh grows",
         [](MeshRenderer& m, LineRenderer&) {
             auto wide = UnitQuad();
             // Around the node at x = 20 this reaches from -10 to 50 and so covers the view
             // without the node moving.
             wide->vertices = {{-30, -0.5f, 0}, {30, -0.5f, 0}, {30, 0.5f, 0}, {-30, 0.5f, 0}};
             wide->RecalculateBounds();
             m.SetMesh(wide);
         },
         DrawItem::Kind::Mesh},
        {"the line's points are set", [](MeshRenderer&, LineRenderer& l) { l.SetPositions({{0, 0, 0}, {1, 0, 0}}); },
         DrawItem::Kind::Line},
        {"the line's points are edited",
         [](MeshRenderer&, LineRenderer& l) {
             // Takes the line from y = 5.6 to 0.1. The points are changed through the reference
             // that EditPositions hands out, with no call to SetPositions.
             for (Vec3& p : l.EditPositions()) p.y -= 5.5f;
         },
         DrawItem::Kind::Line},
        {"the line widens to reach the view", [](MeshRenderer&, LineRenderer& l) { l.SetWidths(2, 2); },
         DrawItem::Kind::Line},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Node* holder = scene.CreateRoot("Holder");
        MeshRenderer* mesh = Quad({20, 0, 0}, Color::White(), holder);
        auto* line = scene.CreateRoot("Line")->AddComponent<LineRenderer>();
        // The line misses the top edge at y = 5 with its default width. A width of 2 brings its
        // lower side to 5.6 - 1 = 4.6, which is how the last row gets it drawn.
        line->SetPositions({{0, 5.6f, 0}, {1, 5.6f, 0}});  // just above the view
        ASSERT_TRUE(Frame().items.empty());
        // A second empty frame, in which both renderers are already remembered as culled; the
        // change has to undo that.
        ASSERT_TRUE(Frame().items.empty());
        row.change(*mesh, *line);
        const DrawList& list = Frame();
        // Exactly one item, so the renderer that was not changed stays culled.
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].kind, row.drawn);
        Destroy(holder);
        Destroy(&line->node());
        // Removes the row's nodes before the next row counts its items.
        platform.Frame();
    }
}

// A line is judged by the box around its points, not by whether a point is in view: a wire may
// cross the screen with both ends outside.
TEST_F(DrawListTest, LinesAndLabelsAreCulledToo) {
    Node* wire = scene.CreateRoot("Wire");
    auto* line = wire->AddComponent<LineRenderer>();
    line->SetPositions({{-20, 0, 0}, {20, 0, 0}});  // crosses the view, both ends outside
    Node* farWire = scene.CreateRoot("Far wire");
    auto* farLine = farWire->AddComponent<LineRenderer>();
    farLine->SetPositions({{50, 50, 0}, {60, 50, 0}, {60, 70, 0}});
    Node* label = scene.CreateRoot("Label");
    label->SetLocalPosition({30, 0, 0});
    label->AddComponent<TextLabel>()->text = "far";

    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Line);
    // The culled line left no points behind.
    EXPECT_EQ(list.points.size(), 2u);
}

TEST_F(DrawListTest, WithoutAMainCameraNothingIsCulled) {
    Quad({500, 500, 0});
    // An inactive camera is no main camera, so there is no view to compare the quad's box with,
    // and it is kept even at (500, 500).
    camera->node().SetActive(false);
    const DrawList& list = Frame();
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.background, DrawList{}.background);
}

TEST_F(DrawListTest, ItemsCarryTheNodesWorldPlacementAndTheMaterialsColour) {
    Node* parent = scene.CreateRoot("Parent");
    parent->SetLocalPosition({1, 0, 2});
    MeshRenderer* r = Quad({0, 1, 3}, {1, 0, 0, 1}, parent);
    r->sortingOrder = 4;

    const DrawList& list = Frame();
    EXPECT_EQ(list.background, (Color{0.2f, 0.3f, 0.4f, 1}));
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Mesh);
    // Depth is taken in world space: the parent's 2 and the quad's own 3 add up to 5.
    EXPECT_FLOAT_EQ(item.z, 5);
    EXPECT_EQ(item.sortingOrder, 4);
    EXPECT_EQ(item.matrix.Translation(), (Vec3{1, 1, 5}));
    EXPECT_EQ(item.color, (Color{1, 0, 0, 1}));
    // Pointers are compared here: the item refers to the renderer's mesh and material and holds no
    // copies of them.
    EXPECT_EQ(item.mesh.get(), quad.get());
    EXPECT_EQ(item.material.get(), r->sharedMaterial().get());
    // Screen centre is the camera's position.
    Vec3 onScreen = list.view.Apply({0, 0, 0});
    EXPECT_FLOAT_EQ(onScreen.x, 800);
    EXPECT_FLOAT_EQ(onScreen.y, 450);
}

TEST_F(DrawListTest, LinePointsAreInWorldSpace) {
    Node* n = scene.CreateRoot("Wire");
    // The node scales by 2, turns by 90 degrees and then moves by (1, 2). Its point (1, 0) becomes
    // (2, 0), then (0, 2), then (1, 4), which is the second point expected below.
    n->SetLocalTransform({1, 2, 0}, 90, {2, 2, 1});
    auto* local = n->AddComponent<LineRenderer>();
    local->SetPositions({{0, 0, -1}, {1, 0, -1}});
    local->SetWidths(0.2f, 0.1f);
    local->material().color = {0, 1, 0, 1};
    Node* m = scene.CreateRoot("World wire");
    m->SetLocalPosition({5, 5, 0});
    auto* world = m->AddComponent<LineRenderer>();
    // From here on the node's position (5, 5) has no effect on the points.
    world->SetWorldSpace(true);
    world->SetPositions({{3, 3, 7}, {4, 3, 7}, {4, 4, 7}});

    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 2u);
    // Larger z first: the world-space line (z 7) before the local one (z -1).
    const DrawItem& w = list.items[0];
    const DrawItem& l = list.items[1];
    EXPECT_FLOAT_EQ(w.z, 7);
    ASSERT_EQ(w.pointCount, 3);
    EXPECT_EQ(list.points[w.firstPoint + 2], (Vec2{4, 4}));
    EXPECT_FLOAT_EQ(l.z, -1);
    ASSERT_EQ(l.pointCount, 2);
    EXPECT_EQ(list.points[l.firstPoint], (Vec2{1, 2}));
    EXPECT_EQ(list.points[l.firstPoint + 1], (Vec2{1, 4}));
    // Widths are handed on as they were set; the node's scale of 2 does not double them.
    EXPECT_FLOAT_EQ(l.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(l.endWidth, 0.1f);
    EXPECT_EQ(l.color, (Color{0, 1, 0, 1}));

    // Drawn again after its node moved, the local line's points follow; the world one's stay.
    n->SetLocalPosition({2, 2, 0});
    const DrawList& moved = Frame();
    ASSERT_EQ(moved.items.size(), 2u);
    // The same turn and scale with the new position: (0, 2) + (2, 2) = (2, 4).
    EXPECT_EQ(moved.points[moved.items[1].firstPoint + 1], (Vec2{2, 4}));
    m->SetLocalPosition({6, 6, 0});
    const DrawList& worldMoved = Frame();
    EXPECT_EQ(worldMoved.points[worldMoved.items[0].firstPoint + 2], (Vec2{4, 4}));
    m->SetLocalPosition({-1, -1, 0});
    // Switching the mode keeps the stored points but reads them as local again, so the last one
    // becomes (4, 4) + (-1, -1) = (3, 3).
    world->SetWorldSpace(false);
    const DrawList& local2 = Frame();
    ASSERT_EQ(local2.items.size(), 2u);
    EXPECT_EQ(local2.points[local2.items[0].firstPoint + 2], (Vec2{3, 3}));
}

TEST_F(DrawListTest, OnlyVisibleRenderersOfActiveNodesAreDrawn) {
    MeshRenderer* shown = Quad({0, 0, 0});
    MeshRenderer* hidden = Quad({0, 0, 0});
    MeshRenderer* inactive = Quad({0, 0, 0});
    Quad({0, 0, 0})->SetMesh(nullptr);  // nothing to draw
    hidden->visible = false;
    inactive->node().SetActive(false);
    // Counts the renderers of active nodes, drawn or not: the shown one, the hidden one and the
    // one without a mesh. The one on the inactive node is left out.
    EXPECT_EQ(platform.engine.graphics.RendererCount(), 3u);

    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 1u);
    // The quads lie in the same place and look alike, so the material each owns tells which of
    // them was drawn.
    EXPECT_EQ(list.items[0].material.get(), shown->sharedMaterial().get());

    // Removing renderers keeps the others, in order.
    Destroy(&shown->node());
    platform.Frame();
    hidden->visible = true;
    EXPECT_EQ(Frame().items.size(), 1u);
    EXPECT_EQ(platform.engine.graphics.RendererCount(), 2u);
}

TEST_F(DrawListTest, PaintingOrderIsLargerDepthFirstThenSortingOrderThenSubmission) {
    struct Row {
        float z;
        int order;
    } rows[] = {{0, 0}, {5, 0}, {0, -1}, {0, 2}, {5, 0}, {-3, 9}, {0, 0}};
    // One list serves all the calls, as it does from frame to frame, so the sort also has to be
    // right when it follows an earlier one with other keys or another number of items.
    DrawList list;
    const auto sortFrame = [&](const std::vector<Row>& frame) {
        list.Clear();
        for (int i = 0; i < static_cast<int>(frame.size()); ++i) {
            DrawItem& item = list.items.emplace_back();
            item.z = frame[i].z;
            item.sortingOrder = frame[i].order;
            item.firstPoint = i;  // tags the submission
        }
        list.SortForPainting();
        std::vector<int> painted;
        for (const DrawItem& item : list.items) painted.push_back(item.firstPoint);
        return painted;
    };
    const std::vector<Row> frame(std::begin(rows), std::end(rows));
    // Depth 5 comes first with 1 and 4, in order of submission. At depth 0 the sorting orders -1,
    // 0, 0, 2 give 2, 0, 6, 3. Item 5 is last in spite of its order 9, because its depth of -3 is
    // compared first.
    EXPECT_EQ(sortFrame(frame), (std::vector<int>{1, 4, 2, 0, 6, 3, 5}));
    // The next frames: the same keys again, then one item moved in depth, one more item, one fewer.
    EXPECT_EQ(sortFrame(frame), (std::vector<int>{1, 4, 2, 0, 6, 3, 5}));
    std::vector<Row> moved = frame;
    // With the largest depth of all, item 6 moves to the front, and the others keep their order.
    moved[6].z = 9;
    EXPECT_EQ(sortFrame(moved), (std::vector<int>{6, 1, 4, 2, 0, 3, 5}));
    std::vector<Row> more = moved;
    // Becomes item 7. It shares depth 5 with items 1 and 4 but goes before them because of its
    // lower sorting order.
    more.push_back({5, -1});
    EXPECT_EQ(sortFrame(more), (std::vector<int>{6, 7, 1, 4, 2, 0, 3, 5}));
    // Takes off item 7 and then item 6, so the items left are 0 to 5 with their first keys.
    more.pop_back();
    more.pop_back();
    EXPECT_EQ(sortFrame(more), (std::vector<int>{1, 4, 2, 0, 3, 5}));
}

TEST_F(DrawListTest, CopiesShareTheMaterialUntilOneAsksForItsOwn) {
    MeshRenderer* original = Quad({0, 0, 0}, {0, 0, 1, 1});
    auto* copy = Instantiate(*original);
    auto* second = Instantiate(*original);
    ASSERT_EQ(copy->sharedMaterial(), original->sharedMaterial());

    // The first call of material() on a copy gives it a material of its own, and the colour is
    // written there. The original and the second copy go on sharing the old one.
    copy->material().color = {1, 1, 0, 1};
    EXPECT_NE(copy->sharedMaterial(), original->sharedMaterial());
    EXPECT_EQ(original->sharedMaterial()->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(second->sharedMaterial(), original->sharedMaterial());
    // Asking again keeps the same own copy.
    Material* own = &copy->material();
    EXPECT_EQ(&copy->material(), own);

    // The original's own material is the one the uncopied renderers share.
    original->material().color = {0, 1, 1, 1};
    EXPECT_EQ(second->sharedMaterial()->color, (Color{0, 1, 1, 1}));

    auto shared = Material::Make({0.5f, 0.5f, 0.5f, 1});
    original->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // A material given through SetSharedMaterial belongs to neither renderer, so asking for an own
    // one makes a copy first and shared stays without the value.
    second->material().SetFloat("_Fill", 0.5f);
    EXPECT_EQ(original->sharedMaterial(), shared);
    // The second argument is what comes back for a value that was never set, so -1 means that
    // shared has no "_Fill".
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill", -1), -1);
    EXPECT_FLOAT_EQ(second->material().GetFloat("_Fill"), 0.5f);
    original->SetSharedMaterial(nullptr);  // refused
    EXPECT_EQ(original->sharedMaterial(), shared);
}

TEST_F(DrawListTest, ImmediateDrawsLastOneFrame) {
    Material red;
    red.color = {1, 0, 0, 1};
    Affine at = Affine::TRS({1, 1, -2}, 0, {3, 3, 1});
    platform.engine.graphics.DrawMesh(quad, at, red);
    red.color = {0, 0, 1, 1};  // read when drawn, not when painted
    platform.engine.graphics.DrawMesh(quad, Affine::TRS({50, 0, 0}, 0, {1, 1, 1}), red);  // out of view

    const DrawList& first = Frame();
    // The second draw lies at x = 50 and is culled like a renderer would be.
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(first.items[0].material->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(first.items[0].z, -2);
    EXPECT_EQ(first.items[0].matrix.Translation(), (Vec3{1, 1, -2}));

    // An immediate draw counts for one frame and has to be asked for again in each frame that
    // should show it.
    EXPECT_TRUE(Frame().items.empty());
}

// What a frame brings up to date in place must be what a rebuild of the whole list gives.
void ExpectSameLists(const DrawList& kept, const DrawList& rebuilt) {
    // The rest indexes both lists with the same k, so different counts have to end the comparison
    // here. An ASSERT leaves this function only; the calling test goes on.
    ASSERT_EQ(kept.items.size(), rebuilt.items.size());
    for (size_t k = 0; k < kept.items.size(); ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        // Items are compared by position, so the painting order has to agree as well as the
        // contents.
        const DrawItem& a = kept.items[k];
        const DrawItem& b = rebuilt.items[k];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.z, b.z);
        EXPECT_EQ(a.sortingOrder, b.sortingOrder);
        EXPECT_EQ(a.matrix, b.matrix);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.opaque, b.opaque);
        EXPECT_EQ(a.material, b.material);
        EXPECT_EQ(a.mesh, b.mesh);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.startWidth, b.startWidth);
        ASSERT_EQ(a.pointCount, b.pointCount);
        // Points are looked up through each item's own firstPoint. The kept list may have gaps or
        // another arrangement of its points, which is no difference in what is drawn.
        for (int p = 0; p < a.pointCount; ++p)
            EXPECT_EQ(kept.points[static_cast<size_t>(a.firstPoint + p)], rebuilt.points[static_cast<size_t>(b.firstPoint + p)]);
    }
}

TEST_F(DrawListTest, AFrameKeepsTheLastListAndBringsWhatChangedUpToDateAsARebuildWould) {
    struct Row {
        const char* what;
        std::function<void(MeshRenderer&, LineRenderer&, TextLabel&)> change;
    };
    using M = MeshRenderer&;
    using L = LineRenderer&;
    using T = TextLabel&;
    // Each row changes one thing, either something an item can take over in place or something
    // that adds, removes or reorders items. The test does not ask which way the frame took, only
    // that the result equals a rebuild.
    const std::vector<Row> rows = {
        {"the quad's colour", [](M m, L, T) { m.material().color = {1, 0, 0, 1}; }},
        {"the line's shared material's colour, told to the line",
         [](M, L l, T) {
             // Writing through sharedMaterial() reaches the material directly and announces
             // nothing. MaterialChanged tells the frame to look at this line again; without it the
             // old colour would stay in the kept list.
             l.sharedMaterial()->color = {0, 1, 0, 1};
             l.MaterialChanged();
         }},
        {"the line's shared material's colour, told to the graphics",
         [](M, L l, T) {
             // The same silent write, announced for all renderers at once instead of for one. This
             // serves a caller that does not know who shares the material.
             l.sharedMaterial()->color = {0, 1, 0, 1};
             l.engine().graphics.MaterialsChanged();
         }},
        {"another material for the quad", [](M m, L, T) { m.SetSharedMaterial(Material::Make({0, 0, 1, 1})); }},
        {"the quad's own material painted opaque", [](M m, L, T) { m.material().opaque = true; }},
        {"the label's material painted opaque", [](M, L, T t) { t.material().opaque = true; }},
        {"the label's text", [](M, L, T t) { t.text = "other"; }},
        {"the label's colour", [](M, L, T t) { t.color = {1, 1, 0, 1}; }},
        {"the quad moves", [](M m, L, T) { m.node().SetLocalPosition({1, 1, 0}); }},
        {"the quad moves in depth", [](M m, L, T) { m.node().SetLocalPosition({0, 0, 3}); }},
        {"the line's points move", [](M, L l, T) { l.EditPositions()[1].y = 2; }},
        {"the line gets a point more", [](M, L l, T) { l.SetPositions({{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}}); }},
        {"the line gets a point fewer", [](M, L l, T) { l.SetPositions({{-1, 0, 0}}); }},
        {"the line widens", [](M, L l, T) { l.SetWidths(0.3f, 0.3f); }},
        {"the quad is hidden", [](M m, L, T) { m.visible = false; }},
        {"the line's sorting order", [](M, L l, T) { l.sortingOrder = -4; }},
        {"the label leaves the view", [](M, L, T t) { t.node().SetLocalPosition({40, 0, 0}); }},
        {"the line leaves the view", [](M, L l, T) { l.node().SetLocalPosition({0, 40, 0}); }},
        {"the quad goes", [](M m, L, T) { m.node().SetActive(false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Node* holder = scene.CreateRoot("Holder");
        MeshRenderer* mesh = Quad({0, 0, 0}, Color::White(), holder);
        auto* line = holder->AddChild("Line")->AddComponent<LineRenderer>();
        line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
        auto* label = holder->AddChild("Label")->AddComponent<TextLabel>();
        label->text = "label";
        Frame();
        // The first frame takes in the new renderers; this one finds nothing left to do, which is
        // the state each change starts from.
        Frame();
        EXPECT_FALSE(platform.engine.graphics.LastFrameChanged()) << "a frame without a change leaves the list";

        row.change(*mesh, *line, *label);
        const DrawList& kept = Frame();
        EXPECT_TRUE(platform.engine.graphics.LastFrameChanged());
        DrawList rebuilt;
        // Fills a separate list from the same scene, with no frame in between that could change
        // it.
        platform.engine.graphics.Build(rebuilt);
        ExpectSameLists(kept, rebuilt);
        Frame();
        // The change was used up by the frame before, so it must not be reported again.
        EXPECT_FALSE(platform.engine.graphics.LastFrameChanged());
        Destroy(holder);
        platform.Frame();
    }
}

// A line whose count of points changes keeps its place in the list: its points go where they
// were when they fit and after the others when they do not, and when the points left behind come
// to outnumber those in use, every line's points are packed again, with no rebuild.
TEST_F(DrawListTest, ALineThatChangesItsCountOfPointsIsRewrittenInPlaceAndThePointsArePackedInTime) {
    // This line never changes. Its 30 points are in use all the time and have to stay right
    // whenever the points are moved together.
    auto* kept = scene.CreateRoot("Kept")->AddComponent<LineRenderer>();
    std::vector<Vec3> keptPoints;
    for (int i = 0; i < 30; ++i) keptPoints.push_back({-4 + 0.2f * static_cast<float>(i), -2, 0});
    kept->SetPositions(keptPoints);
    auto* growing = scene.CreateRoot("Growing")->AddComponent<LineRenderer>();
    std::vector<Vec3> points = {{-1, 0, 0}, {1, 0, 0}};
    growing->SetPositions(points);
    // Two frames bring both lines into the list and let it settle, so the loop starts from a kept
    // list.
    Frame();
    ASSERT_EQ(Frame().items.size(), 2u);
    int packings = 0;
    // One more point per round, from 3 up to 39, so the line outgrows its place again and again.
    for (int n = 3; n < 40; ++n) {
        SCOPED_TRACE(n);
        points.push_back({1, 0.1f * static_cast<float>(n), 0});
        growing->SetPositions(points);
        const DrawList& list = Frame();
        EXPECT_FALSE(list.rebuilt);
        size_t used = 0;
        const DrawItem* line = nullptr;
        for (const DrawItem& item : list.items) {
            used += static_cast<size_t>(item.pointCount);
            // Finds the growing line by its number of points. At n = 30 both lines match; the last
            // match counts, which is the growing one, because lines with equal keys stay in order
            // of submission.
            if (item.pointCount == n) line = &item;
        }
        ASSERT_NE(line, nullptr);
        for (int p = 0; p < n; ++p) EXPECT_EQ(list.points[static_cast<size_t>(line->firstPoint + p)], points[p].XY());
        // Points left behind may number as many as those in use before they are packed, with room
        // for one more run of n. At n = 10, 40 points are in use and at most 90 may be stored.
        EXPECT_LE(list.points.size(), 2 * used + static_cast<size_t>(n));
        // Equal sizes mean that no point is left over at this moment.
        if (list.points.size() == used) ++packings;
    }
    // Packing once would not do: the gaps come back as the line grows on.
    EXPECT_GE(packings, 2);
    // Falls from 39 points to 2, which leaves a large gap behind them but gives no reason to move
    // them.
    growing->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    const DrawList& fewer = Frame();
    EXPECT_FALSE(fewer.rebuilt) << "fewer points fit where they were";
    DrawList rebuilt;
    platform.engine.graphics.Build(rebuilt);
    ExpectSameLists(fewer, rebuilt);
}

// Renderers that move out of the view keep their items, moved out with them, so that chips
// dragged past the edge rebuild nothing; a rebuild drops them. One that a rebuild left out
// and that comes into view makes the list anew.
TEST_F(DrawListTest, RenderersThatLeaveTheViewKeepTheirItemsOutOfItUntilARebuild) {
    MeshRenderer* mesh = Quad({0, 0, 0});
    auto* line = scene.CreateRoot("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 1, 0}, {1, 1, 0}});
    auto* label = scene.CreateRoot("Label")->AddComponent<TextLabel>();
    label->text = "label";
    // Out of view from the start, so it never gets an item until the last step brings it in.
    MeshRenderer* away = Quad({40, 0, 0});
    Frame();
    ASSERT_EQ(Frame().items.size(), 3u);
    // Puts all three around x = 30, well past the right edge at 8.89. The line goes there by its
    // points, the other two by their nodes.
    const auto goOut = [&] {
        mesh->node().SetLocalPosition({30, 0, 0});
        line->SetPositions({{29, 1, 0}, {31, 1, 0}});
        label->node().SetLocalPosition({30, -1, 0});
    };

    goOut();
    const DrawList& out = Frame();
    EXPECT_FALSE(out.rebuilt);
    EXPECT_EQ(out.rewritten.size(), 3u);
    ASSERT_EQ(out.items.size(), 3u);
    for (const DrawItem& item : out.items) {
        // A line's place is in its points, while meshes and labels carry theirs in the matrix, so
        // the two are read differently.
        const Vec2 at = item.kind == DrawItem::Kind::Line ? out.points[static_cast<size_t>(item.firstPoint)]
                                                          : Vec2{item.matrix.tx, item.matrix.ty};
        EXPECT_GT(at.x, 20) << "an item left in view";
    }

    // The three come back to places other than their first ones, so items that merely reappeared
    // as they were would fail the comparison.
    mesh->node().SetLocalPosition({1, 0, 0});
    line->SetPositions({{-1, 2, 0}, {1, 2, 0}});
    label->node().SetLocalPosition({0, -1, 0});
    const DrawList& back = Frame();
    // No rebuild is needed, because the items were still in the list, only placed out of view.
    EXPECT_FALSE(back.rebuilt);
    DrawList rebuilt;
    platform.engine.graphics.Build(rebuilt);
    ExpectSameLists(back, rebuilt);

    goOut();
    Frame();
    DrawList packed;
    platform.engine.graphics.Build(packed);
    // Made from nothing, a list holds only what is in view, and at this moment that is nothing.
    EXPECT_TRUE(packed.items.empty());

    away->node().SetLocalPosition({-2, 0, 0});
    const DrawList& came = Frame();
    EXPECT_TRUE(came.rebuilt);
    // Only away is in the new list; the rebuild dropped the items of the three that had left.
    EXPECT_EQ(came.items.size(), 1u);
}

// A kind told of its changes that counts how often a frame looks at it.
class CountingRenderer final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(CountingRenderer)
    void Emit(DrawList& list) override {
        // Used when a list is built. It adds a complete item and does not count as a visit.
        DrawItem& item = list.items.emplace_back();
        item.mesh = mesh;
        item.matrix = node().WorldMatrix();
        item.z = item.matrix.tz;
        item.sortingOrder = sortingOrder;
        item.color = sharedMaterial()->color;
        item.material = sharedMaterial();
    }
    // Brings an existing item up to date and reports how much changed. Without an item, or with
    // another sorting order, the place in the list is in question and a rebuild is asked for.
    // Otherwise only the colour is compared, so Updated means that it differed and Same that there
    // is nothing to repaint.
    Retained Refresh(DrawItem* item, DrawList&) override {
        ++visits;
        if (!item || item->sortingOrder != sortingOrder) return Retained::Rebuild;
        return Assign(item->color, sharedMaterial()->color) ? Retained::Updated : Retained::Same;
    }
    // Tells the graphics that this kind's changes are announced, so a frame need not visit it to
    // find them.
    bool ToldOfChanges() const override { return true; }
    bool WorldBounds(Aabb& out) const override {
        out = mesh->WorldBounds(node().WorldMatrix());
        return true;
    }
    // Has to be set before the first frame, because WorldBounds uses it without a check.
    std::shared_ptr<const Mesh> mesh;
    // Counts the calls of Refresh; the tests set it back to 0 before each change.
    int visits = 0;
};

TEST_F(DrawListTest, AFrameLooksOnlyAtTheRenderersToldOfAChangeAndNamesTheItemsItRewrote) {
    std::vector<CountingRenderer*> counted;
    for (int i = 0; i < 3; ++i) {
        auto* r = scene.CreateRoot("Counted")->AddComponent<CountingRenderer>();
        // At x = 0, 2 and 4 all three are in view, so none is skipped merely for being culled.
        r->node().SetLocalPosition({static_cast<float>(i * 2), 0, 0});
        r->mesh = quad;
        counted.push_back(r);
    }
    Frame();
    EXPECT_TRUE(Frame().rewritten.empty());
    // Several more frames without a change. The visits stay at 0 because the list was first filled
    // through Emit, and nothing was announced since.
    for (int frame = 0; frame < 3; ++frame) Frame();
    for (const CountingRenderer* r : counted) EXPECT_EQ(r->visits, 0) << "an unchanged frame looks at nothing";

    struct Row {
        const char* what;
        std::function<void(CountingRenderer&)> change;
        bool drawnOtherwise;  // the item now shows differently
    };
    const std::vector<Row> rows = {
        {"its own material's colour", [](CountingRenderer& r) { r.material().color = {1, 0, 0, 1}; }, true},
        {"a colour set to what it was", [](CountingRenderer& r) { r.material().color = r.sharedMaterial()->color; }, false},
        {"its shared material, told", [](CountingRenderer& r) {
             r.sharedMaterial()->color = {0, 0, 1, 1};
             r.MaterialChanged();
         }, true},
        {"another shared material", [](CountingRenderer& r) { r.SetSharedMaterial(Material::Make({0, 1, 0, 1})); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (CountingRenderer* r : counted) r->visits = 0;
        // Changes the middle one; its neighbours show that nobody else is visited.
        row.change(*counted[1]);
        const DrawList& list = Frame();
        EXPECT_EQ(counted[0]->visits, 0);
        EXPECT_EQ(counted[1]->visits, 1);
        EXPECT_EQ(counted[2]->visits, 0);
        EXPECT_FALSE(list.rebuilt);
        // Being visited is not the same as being rewritten. Setting a colour to the value it has
        // goes through material() and causes a visit, but Refresh answers Same and the item is not
        // named.
        ASSERT_EQ(list.rewritten.size(), row.drawnOtherwise ? 1u : 0u);
        if (row.drawnOtherwise) {
            // rewritten holds indices into items, not the items themselves.
            EXPECT_EQ(list.items[list.rewritten[0]].color, counted[1]->sharedMaterial()->color);
        }
        EXPECT_EQ(platform.engine.graphics.LastFrameChanged(), row.drawnOtherwise);
        Frame();
        EXPECT_EQ(counted[1]->visits, 1) << "told once, looked at once";
    }

    // A look set to the value it has tells nothing; another value is looked at, here rebuilding.
    counted[2]->visits = 0;
    counted[2]->visible = true;
    counted[2]->sortingOrder = 0;
    EXPECT_FALSE(Frame().rebuilt);
    EXPECT_EQ(counted[2]->visits, 0);
    // A new sorting order makes Refresh answer Rebuild. The whole list is then new, so rewritten
    // names nothing although there was one visit.
    counted[2]->sortingOrder = 3;
    const DrawList& list = Frame();
    EXPECT_EQ(counted[2]->visits, 1);
    EXPECT_TRUE(list.rebuilt);
    EXPECT_TRUE(list.rewritten.empty());
}

TEST_F(DrawListTest, ImmediateDrawsThatMoveAreRewrittenInPlaceEvenOutOfViewAndOneMoreRebuilds) {
    Quad({-3, 0, 0});
    Material frame;
    frame.color = {0, 0, 1, 1};
    // Asks for count quads side by side, starting at x, and runs the frame that uses them up. Each
    // frame needs the whole set again, so the tests compare one call of draw with the next.
    const auto draw = [&](float x, int count = 2) {
        for (int i = 0; i < count; ++i) platform.engine.graphics.DrawMesh(quad, Affine::TRS({x + i, 1, -1}, 0, {1, 1, 1}), frame);
        return &Frame();
    };
    draw(0);
    // The same two draws again match the items in the list, so nothing is rewritten.
    EXPECT_TRUE(draw(0)->rewritten.empty());
    const DrawList& moved = *draw(0.5f);
    EXPECT_FALSE(moved.rebuilt);
    ASSERT_EQ(moved.rewritten.size(), 2u);
    for (const uint32_t k : moved.rewritten) EXPECT_EQ(moved.items[k].kind, DrawItem::Kind::Mesh);
    EXPECT_EQ(moved.items[moved.rewritten[0]].matrix.Translation().x, 0.5f);
    DrawList rebuilt;
    // The frame used up the two draws, so they are asked for once more for Build to find them.
    // They have to equal those of draw(0.5f): x = 0.5 and 1.5.
    platform.engine.graphics.DrawMesh(quad, Affine::TRS({0.5f, 1, -1}, 0, {1, 1, 1}), frame);
    platform.engine.graphics.DrawMesh(quad, Affine::TRS({1.5f, 1, -1}, 0, {1, 1, 1}), frame);
    platform.engine.graphics.Build(rebuilt);
    ExpectSameLists(moved, rebuilt);

    EXPECT_TRUE(draw(0.5f, 3)->rebuilt) << "one more";
    // The count is the same as in the frame before, so the three items can be moved in place
    // although none is in view any longer.
    const DrawList& out = *draw(40, 3);
    EXPECT_FALSE(out.rebuilt) << "moved out of view, they keep their items";
    ASSERT_EQ(out.rewritten.size(), 3u);
    for (const uint32_t k : out.rewritten) EXPECT_GE(out.items[k].matrix.Translation().x, 40);
    // A rebuild leaves them out; out of view they change nothing, coming back they rebuild.
    for (int i = 0; i < 3; ++i) platform.engine.graphics.DrawMesh(quad, Affine::TRS({40.f + i, 1, -1}, 0, {1, 1, 1}), frame);
    DrawList packed;
    platform.engine.graphics.Build(packed);
    // Only the quad at x = -3 is left in view.
    EXPECT_EQ(packed.items.size(), 1u);
    // A new colour for draws that have no items in the list: there is nothing to write it to.
    frame.color = {1, 0, 0, 1};
    const DrawList& recoloured = *draw(40, 3);
    EXPECT_FALSE(recoloured.rebuilt);
    EXPECT_TRUE(recoloured.rewritten.empty()) << "out of view, nothing to rewrite";
    EXPECT_TRUE(draw(0, 3)->rebuilt) << "back in view";
}

// A selection that grows or shrinks changes only how many immediate draws there are: they are
// merged into the kept list, which comes out as a rebuild would make it (immediate draws before
// renderers of the same depth), and the renderers' items are still found in place afterwards.
TEST_F(DrawListTest, ImmediateDrawsThatComeOrGoAreMergedIntoTheKeptListAsARebuildWouldPlaceThem) {
    // The quads lie at depths 1, 0, -1 and 0 again with a higher sorting order. The immediate
    // draws take the depths -1, 0 and 1 in turn, so they have to be placed between the quads and
    // not simply at one end.
    Quad({-3, 0, 1});
    MeshRenderer* level = Quad({0, 0, 0});
    Quad({3, 0, -1});
    Quad({2, -2, 0})->sortingOrder = 2;
    Material frame;
    frame.color = {0, 0, 1, 1};
    const auto submit = [&](int count) {
        for (int i = 0; i < count; ++i)
            platform.engine.graphics.DrawMesh(
                quad, Affine::TRS({static_cast<float>(i) - 2, 1, static_cast<float>(i % 3) - 1}, 0, {1, 1, 1}), frame);
        if (count > 0)  // one out of view, which neither list holds
            platform.engine.graphics.DrawMesh(quad, Affine::TRS({60, 60, 0}, 0, {1, 1, 1}), frame);
    };
    submit(1);
    Frame();
    // The count rises, falls, reaches none and rises again, so items are both added and taken out.
    for (const int count : {2, 5, 1, 0, 4, 6}) {
        SCOPED_TRACE("immediate draws: " + std::to_string(count));
        submit(count);
        const DrawList& kept = Frame();
        // Merging counts as a rebuild for whoever reads the list, since the indices of the items
        // shift.
        EXPECT_TRUE(kept.rebuilt) << "items came or went";
        // A copy of its own, which holds the merged result whatever the calls after it do to the
        // engine's list.
        const DrawList copy = kept;
        // The frame used up the draws, so Build needs the same set again.
        submit(count);
        DrawList rebuilt;
        platform.engine.graphics.Build(rebuilt);
        ExpectSameLists(copy, rebuilt);
        submit(count + 1);  // merged again from the rebuilt list, for the next round
        Frame();
    }
    submit(3);
    Frame();
    submit(3);
    // The number of draws is the same as in the frame before, so the colour is all that changed.
    // One rewritten item with the right colour shows that the renderer still finds its own item
    // after all the merging.
    level->material().color = {1, 0, 0, 1};
    const DrawList& recoloured = Frame();
    EXPECT_FALSE(recoloured.rebuilt);
    ASSERT_EQ(recoloured.rewritten.size(), 1u);
    EXPECT_EQ(recoloured.items[recoloured.rewritten[0]].color, (Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, ImmediateDrawsAskedForAgainJustAsBeforeLeaveTheListUnchanged) {
    Material red;
    red.color = {1, 0, 0, 1};
    const Affine at = Affine::TRS({1, 1, -2}, 0, {3, 3, 1});
    for (int frame = 0; frame < 3; ++frame) {
        platform.engine.graphics.DrawMesh(quad, at, red);
        ASSERT_EQ(Frame().items.size(), 1u);
        // Only the first frame changes the list. The later draws are compared by what they ask
        // for, so repeating them in each frame costs no repaint.
        EXPECT_EQ(platform.engine.graphics.LastFrameChanged(), frame == 0) << "frame " << frame;
    }
    // The place is the same but the colour is not, which is enough to count as a change.
    red.color = {0, 1, 0, 1};
    platform.engine.graphics.DrawMesh(quad, at, red);
    ASSERT_EQ(Frame().items.size(), 1u);
    EXPECT_TRUE(platform.engine.graphics.LastFrameChanged());
    EXPECT_EQ(Frame().items.size(), 0u) << "not asked for again";
}

TEST_F(DrawListTest, LabelsAreMeasuredWithTheBackEndsTextMetrics) {
    Node* n = scene.CreateRoot("Label");
    n->SetLocalScale({3, 3, 1});
    auto* label = n->AddComponent<TextLabel>();
    label->text = "AND\nNOT";
    label->fontSize = 2.5f;
    label->bold = true;
    // The node's scale of 3 does not appear here: the preferred size is in the label's own units,
    // converted from the measured size by a fixed factor.
    Vec2 expected = platform.textMetrics.Measure("AND\nNOT", 2.5f, true) * TextLabel::kWorldUnitsPerPoint;
    Vec2 size = label->PreferredSize();
    EXPECT_FLOAT_EQ(size.x, expected.x);
    EXPECT_FLOAT_EQ(size.y, expected.y);
    EXPECT_FLOAT_EQ(label->preferredWidth(), expected.x);

    label->color = {0.1f, 0.2f, 0.3f, 1};
    const DrawList& list = Frame();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[0].text, "AND\nNOT");
    EXPECT_TRUE(list.items[0].bold);
    EXPECT_EQ(list.items[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));

    // Each of what the size depends on, changed after a measurement, is measured again.
    const auto measured = [&] {
        return platform.textMetrics.Measure(label->text, label->fontSize, label->bold) * TextLabel::kWorldUnitsPerPoint;
    };
    label->text = "A LONGER NAME";
    EXPECT_EQ(label->PreferredSize(), measured());
    label->fontSize = 5;
    EXPECT_EQ(label->PreferredSize(), measured());
    label->bold = false;
    EXPECT_EQ(label->PreferredSize(), measured());
    // Makes sure that the changes led to another size; equal sizes throughout would have proved
    // nothing about measuring again.
    EXPECT_NE(label->PreferredSize(), expected);
}

TEST(MeshBounds, CoverEveryVertexAndFollowAMatrix) {
    Mesh mesh;
    // A mesh without vertices gets bounds of size 0.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Size(), (Vec2{0, 0}));
    mesh.vertices = {{1, -2, 0}, {-3, 4, 5}, {0, 0, 0}};
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.min, (Vec2{-3, -2}));
    EXPECT_EQ(mesh.bounds.max, (Vec2{1, 4}));
    // A turn by 90 degrees takes (x, y) to (-y, x), and the move adds 10 to x. So y from -2 to 4
    // becomes x from 6 to 12, and x from -3 to 1 becomes y from -3 to 1.
    Aabb turned = mesh.WorldBounds(Affine::TRS({10, 0, 0}, 90, {1, 1, 1}));
    EXPECT_EQ(turned.min, (Vec2{6, -3}));
    EXPECT_EQ(turned.max, (Vec2{12, 1}));
}

}  // namespace
}  // namespace chipsmith
