// The multiplier's unfinished workspace opened in the editor as a user finds it: its gates stand
// apart, each can be pressed on its body without meeting a pin or a wire, and a block of them
// selected by a box follows the body it is dragged by, its wires with it.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <vector>

#include "MultiplierProjects.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/SceneIndex.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/FileSystem.h"
#include "support/TempDataFolder.h"
#include "support/UserFixture.h"
#include "support/WorkbenchIn.h"

namespace chipsmith::bench {
namespace {

Vec2 BodyCentre(const Chip& chip) { return chip.bounds->Bounds().Center(); }

class WorkspaceMultiplier : public UserFixture {
protected:
    TempDataFolder data;
    ChipEditor* editor = nullptr;

    void SetUp() override {
        for (const BenchProject& project : MultiplierProjects()) {
            if (project.name == "WorkspaceMul") {
                ASSERT_TRUE(WriteProject(data.root, project));
            }
        }
        AppPaths::SetPersistentDataPath(data.root);
        SaveSystem::SetActiveProject("WorkspaceMul");
        engine().scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
        engine().scene.LoadSceneNow(kWorkspaceSceneIndex);
        user.Frames(2);
        Workbench* workbench = WorkbenchIn(engine().scene);
        ASSERT_TRUE(workbench && workbench->activeChipEditor);
        editor = workbench->activeChipEditor.get();
        ASSERT_EQ(Chips().size(), 4441u);
    }

    const std::vector<Chip*>& Chips() const { return editor->chipInteraction->allChips; }
    const std::vector<Wire*>& Wires() const { return editor->pinAndWireInteraction->allWires; }
};

TEST_F(WorkspaceMultiplier, EveryGateCanBePressedOnItsBodyAlone) {
    Physics2D& physics = engine().physics;
    const PinAndWireInteraction& wires = *editor->pinAndWireInteraction;
    size_t onPins = 0, onWires = 0, onOtherChips = 0;
    for (const Chip* chip : Chips()) {
        const Vec2 centre = BodyCentre(*chip);
        if (physics.OverlapCircle(centre, Pin::interactionRadius - Pin::radius, wires.pinMask)) ++onPins;
        if (physics.Raycast(centre, wires.wireMask)) ++onWires;
        // Bodies apart: a box a little smaller than this body meets no other.
        const Vec2 size = chip->bounds->Bounds().Size() * 0.98f;
        for (Collider2D* hit : physics.OverlapBox(centre, size, editor->chipInteraction->chipMask))
            if (hit->node().GetComponentInParent<Chip>() != chip) ++onOtherChips;
    }
    EXPECT_EQ(onPins, 0u);
    EXPECT_EQ(onWires, 0u);
    EXPECT_EQ(onOtherChips, 0u);
}

TEST_F(WorkspaceMultiplier, ABoxSelectedBlockFollowsTheBodyItIsDraggedBy) {
    // The grid's pitch and corners, from where its gates stand.
    std::set<float> xs, ys;
    for (const Chip* chip : Chips()) {
        xs.insert(BodyCentre(*chip).x);
        ys.insert(BodyCentre(*chip).y);
    }
    ASSERT_GT(xs.size(), 20u);
    ASSERT_GT(ys.size(), 20u);
    const float pitchX = *std::next(xs.begin()) - *xs.begin();
    const float pitchY = *std::next(ys.begin()) - *ys.begin();
    const Vec2 bottomRight{*xs.rbegin(), *ys.begin()};
    // The last row is not full: its right end is empty, clear of wires, and the box starts there.
    // It reaches into the gaps beyond ten columns and ten rows: a block of 100 gates.
    const Vec2 start = bottomRight;
    const Vec2 end = bottomRight + Vec2{-9.5f * pitchX, 10.5f * pitchY};
    Camera& camera = user.camera();
    const Vec2 middle = (start + end) * 0.5f;
    camera.node().SetPosition({middle.x, middle.y, camera.node().Position().z});
    camera.orthographicSize = 9;
    user.Frame();
    user.Drag(start, end, 6);
    const std::vector<Chip*> selected = editor->chipInteraction->selectedChips;
    ASSERT_EQ(selected.size(), 100u);

    std::vector<Vec2> before;
    for (const Chip* chip : Chips()) before.push_back(chip->node().Position().XY());
    const Vec2 grip = BodyCentre(*selected[selected.size() / 2]);
    const Vec2 by{-3.3f, 2.1f};
    user.Drag(grip, grip + by, 8);
    user.Frame();

    const std::set<const Chip*> moved(selected.begin(), selected.end());
    for (size_t i = 0; i < Chips().size(); ++i) {
        const Vec2 now = Chips()[i]->node().Position().XY();
        const Vec2 expected = moved.contains(Chips()[i]) ? before[i] + by : before[i];
        EXPECT_NEAR(now.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(now.y, expected.y, 1e-3f) << i;
    }
    // Every wire still runs from its driving pin to its input pin.
    for (const Wire* wire : Wires()) {
        ASSERT_GE(wire->anchorPoints.size(), 2u);
        const Vec2 first = wire->anchorPoints.front(), last = wire->anchorPoints.back();
        const Vec2 from = wire->startPin->node().Position().XY(), to = wire->endPin->node().Position().XY();
        const bool forwards = Vec2::Distance(first, from) + Vec2::Distance(last, to) <
                              Vec2::Distance(first, to) + Vec2::Distance(last, from);
        EXPECT_LT(Vec2::Distance(first, forwards ? from : to), 1e-3f);
        EXPECT_LT(Vec2::Distance(last, forwards ? to : from), 1e-3f);
    }
}

}  // namespace
}  // namespace chipsmith::bench
