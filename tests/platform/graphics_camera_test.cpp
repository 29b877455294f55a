/*
 * Checks how an orthographic camera converts between screen pixels and world units, what it shows
 * of the world and which camera counts as the main one. The scale is the screen's height divided
 * by twice orthographicSize, unless a minimum width asks for a smaller one. Each test places
 * cameras as nodes in a headless engine, sets the screen's size and compares the conversions with
 * values worked out by hand. Sizes, tags and active states change between calls, and the next call
 * has to follow them.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"

namespace chipsmith {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The tag sits on the node, not on the camera, and decides whether the camera can be the main
    // one. Each call adds another root node, so cameras of earlier calls stay in the scene.
    Camera* MakeCamera(Vec3 position, float halfHeight, const char* tag = "MainCamera") {
        Node* n = platform.engine.scene.CreateRoot("Main Camera");
        n->tag = tag;
        n->SetLocalPosition(position);
        auto* camera = n->AddComponent<Camera>();
        camera->orthographicSize = halfHeight;
        return camera;
    }

    HeadlessPlatform platform;
};

// A window in pixels with a camera's position and half its visible height, both in world units.
struct View {
    int width, height;
    Vec3 eye;
    float halfHeight;
};

const View kViews[] = {
    {1600, 900, {0, 0, -10}, 5},
    {800, 800, {12.5f, -3, -10}, 2},
    {375, 812, {-100, 40, 0}, 17.5f},
};

TEST_F(CameraTest, ScreenToWorldAndBackIsTheIdentity) {
    // The last point lies outside all three windows: the conversion is linear and must not clamp
    // to the screen.
    const Vec2 screenPoints[] = {{0, 0}, {123, 45}, {370, 800}, {-20, 1000}};
    for (const auto& v : kViews) {
        platform.screen.SetSize(v.width, v.height);
        Camera* camera = MakeCamera(v.eye, v.halfHeight);
        for (Vec2 s : screenPoints) {
            Vec3 world = camera->ScreenToWorldPoint({s.x, s.y, 0});
            Vec2 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 1e-3f) << v.width << "x" << v.height;
            EXPECT_NEAR(back.y, s.y, 1e-3f) << v.width << "x" << v.height;
        }
        camera->node().SetActive(false);
    }
}

TEST_F(CameraTest, ScreenOriginIsTopLeftWithYDown) {
    platform.screen.SetSize(1600, 900);
    Camera* camera = MakeCamera({2, 1, -10}, 4.5f);  // 100 pixels per unit
    // 900 / (2 * 4.5) = 100. The 1600 x 900 window therefore shows 16 x 9 units around (2, 1): x
    // from -6 to 10 and y from -3.5 to 5.5, which gives the corners below.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100);

    struct Row {
        Vec2 screen;
        Vec2 world;
    } rows[] = {
        {{800, 450}, {2, 1}},      // centre of the screen: the camera's position
        {{0, 0}, {-6, 5.5f}},      // top-left
        {{1600, 900}, {10, -3.5f}},  // bottom-right
        {{900, 350}, {3, 2}},      // right and up
    };
    for (const auto& r : rows) {
        Vec3 w = camera->ScreenToWorldPoint({r.screen.x, r.screen.y, 0});
        EXPECT_NEAR(w.x, r.world.x, 1e-4f);
        EXPECT_NEAR(w.y, r.world.y, 1e-4f);
        // The matrix goes the other way, from world to pixels, and turns y over: (3, 2) is one
        // unit right of and above the camera, so it lands 100 pixels right of and above the
        // centre, at (900, 350).
        Vec3 viaMatrix = camera->ViewMatrix().Apply({r.world.x, r.world.y, 0});
        EXPECT_NEAR(viaMatrix.x, r.screen.x, 1e-3f);
        EXPECT_NEAR(viaMatrix.y, r.screen.y, 1e-3f);
    }
    // Depth counts from the camera.
    EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({0, 0, 10}).z, 0);

    Aabb view = camera->ViewBounds();
    EXPECT_NEAR(view.min.x, -6, 1e-4f);
    EXPECT_NEAR(view.max.y, 5.5f, 1e-4f);
}

TEST_F(CameraTest, ZoomingChangesThePixelsPerUnit) {
    platform.screen.SetSize(1000, 1000);
    Camera* camera = MakeCamera({}, 5);
    Vec2 before = camera->WorldToScreenPoint({1, 1, 0});
    // Half the size doubles the scale, from 1000 / 10 = 100 to 1000 / 5 = 200 pixels per unit. The
    // point (1, 1) moves from (600, 400) to (700, 300).
    camera->orthographicSize = 2.5f;
    Vec2 after = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(before.x - 500, 100);
    EXPECT_FLOAT_EQ(after.x - 500, 200);
    EXPECT_FLOAT_EQ(after.y, 300);
}

// A window too narrow for the wanted width zooms out so the width stays in view; a wide one
// keeps the height rule.
TEST_F(CameraTest, MinimumVisibleWidthWinsOnlyInNarrowWindows) {
    struct Case {
        int width, height;
        float expectedVisibleWidth, expectedVisibleHeight;
    };
    // The height shown is the larger of 10 and 13.3333 * height / width. For 800 x 900, the height
    // rule would show only 8.9 units across, so the height grows to 13.3333 * 900 / 800 = 15; for
    // 400 x 1200 it becomes 40.
    const Case cases[] = {
        {1600, 900, 10 * 1600 / 900.f, 10},  // wide: 17.8 units across, height rules
        {1200, 900, 13.3333f, 10},           // exactly the width that the height gives
        {800, 900, 13.3333f, 15},            // narrow: the width rules, more height shows
        {400, 1200, 13.3333f, 40},
    };
    Camera* camera = MakeCamera({3, -2, -10}, 5);
    camera->minVisibleWidth = 13.3333f;
    for (const Case& c : cases) {
        // The camera is left alone between cases, so a resized window has to take effect by
        // itself.
        platform.screen.SetSize(c.width, c.height);
        const Aabb view = camera->ViewBounds();
        EXPECT_NEAR(view.max.x - view.min.x, c.expectedVisibleWidth, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(view.max.y - view.min.y, c.expectedVisibleHeight, 1e-3f) << c.width << "x" << c.height;
        // Still centred on the camera.
        EXPECT_NEAR((view.min.x + view.max.x) / 2, 3, 1e-4f);
        EXPECT_NEAR((view.min.y + view.max.y) / 2, -2, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheActiveCameraTaggedMainCamera) {
    EXPECT_EQ(platform.engine.graphics.MainCamera(), nullptr);
    MakeCamera({}, 5, "Untagged");
    EXPECT_EQ(platform.engine.graphics.MainCamera(), nullptr);
    Camera* first = MakeCamera({}, 5);
    Camera* second = MakeCamera({}, 5);
    // Of two active cameras with the tag, the one created first wins.
    EXPECT_EQ(platform.engine.graphics.MainCamera(), first);
    first->node().SetActive(false);
    EXPECT_EQ(platform.engine.graphics.MainCamera(), second);
    // The tag is looked at on each call, so renaming it takes effect without a frame in between.
    second->node().tag = "Untagged";
    EXPECT_EQ(platform.engine.graphics.MainCamera(), nullptr);
    // Switched on again, the first camera is found without being tagged or added anew.
    first->node().SetActive(true);
    EXPECT_EQ(platform.engine.graphics.MainCamera(), first);
    Destroy(&first->node());
    // Lets the destruction take effect before the main camera is asked for.
    platform.Frame();
    EXPECT_EQ(platform.engine.graphics.MainCamera(), nullptr);
}

}  // namespace
}  // namespace chipsmith
