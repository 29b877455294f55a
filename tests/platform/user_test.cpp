/*
 * Checks that a simulated user's actions reach components as ordinary input, frame by frame. An
 * observer component in the scene records on each update what it reads from the input, and the
 * tests compare that list with the action they asked for. The number of entries is therefore the
 * number of frames the action took.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tools/InputHelper.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "support/UserFixture.h"

namespace chipsmith {
namespace {

// What a component saw of the user in each frame.
struct Seen {
    Vec2 world;
    bool down = false, held = false, up = false;
    bool ctrlHeld = false, cDown = false;
    int tapCount = 0;
    std::string text;
};

class Observer final : public Component {
public:
    CHIPSMITH_CLONEABLE(Observer)
    std::vector<Seen>* frames = nullptr;

    void Update() override {
        Seen s;
        s.world = InputHelper::MouseWorldPos(engine());
        s.down = input().GetMouseButtonDown(0);
        s.held = input().GetMouseButton(0);
        s.up = input().GetMouseButtonUp(0);
        s.ctrlHeld = input().GetKey(Key::LeftControl);
        s.cDown = input().GetKeyDown(Key::C);
        // A touch is read only when there is one; frames without touches record 0.
        s.tapCount = input().touchCount() > 0 ? input().GetTouch(0).tapCount : 0;
        s.text = input().inputString();
        frames->push_back(s);
    }
};

class UserTest : public UserFixture {
protected:
    std::vector<Seen> frames;

    void SetUp() override {
        // Moves the camera off the origin, so a conversion that ignored its position would give
        // wrong world points.
        user.camera().node().SetLocalPosition({3, -2, -10});
        engine().scene.CreateRoot("Observer")->AddComponent<Observer>()->frames = &frames;
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(UserTest, PointerActionsArriveInWorldCoordinatesOfTheMovedCamera) {
    // Two moves split the way from (1, 1) to (5, -3) evenly, so the first stops at (3, -1).
    user.Drag({1, 1}, {5, -3}, 2);
    ASSERT_EQ(frames.size(), 4u);  // press, two moves, release
    ExpectNear(frames[0].world, {1, 1});
    EXPECT_TRUE(frames[0].down && frames[0].held);
    ExpectNear(frames[1].world, {3, -1});
    EXPECT_TRUE(frames[1].held && !frames[1].down);
    ExpectNear(frames[2].world, {5, -3});
    EXPECT_TRUE(frames[3].up && !frames[3].held);
    ExpectNear(user.ToWorld(user.ToScreen({-7.5f, 4})), {-7.5f, 4});
}

TEST_F(UserTest, ShortcutPressesTheKeyWhileTheModifierIsHeld) {
    user.Chord(Key::LeftControl, Key::C);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].ctrlHeld && !frames[0].cDown);
    EXPECT_TRUE(frames[1].ctrlHeld && frames[1].cDown);
    EXPECT_FALSE(frames[2].ctrlHeld);
}

TEST_F(UserTest, TapCarriesItsCountAndPressesThePrimaryButton) {
    user.Tap({2, 2}, 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].tapCount, 2);
    EXPECT_TRUE(frames[0].down);
    ExpectNear(frames[0].world, {2, 2});
    EXPECT_TRUE(frames[1].up);
}

TEST_F(UserTest, TypedTextLastsOneFrameAndWaitAdvancesVirtualTime) {
    user.Type("ab");
    user.Wait(0.5f);
    EXPECT_EQ(frames.front().text, "ab");
    EXPECT_EQ(frames.back().text, "");
    EXPECT_GE(engine().clock.time, 0.5f);
    // The wait may overshoot, but typing and waiting together must stay under two extra frames of
    // 1/60 s.
    EXPECT_LT(engine().clock.time, 0.5f + 2 / 60.f);
}

}  // namespace
}  // namespace chipsmith
