/*
 * Drives the workspace scene with synthetic mouse events in the application's window and checks
 * both the editor's objects and the painted pixels. A test opens the scene, puts chips down with
 * Place, then wires or drags them; Click and Drag turn world points into window points through the
 * main camera and let frames pass after each event. Screenshot gives what is on the screen,
 * CanvasImage a fresh paint of the canvas, and comparing the two reveals leftovers of partial
 * repaints. SetUp points the save system at an empty folder, so this must happen before a scene is
 * opened.
 */
#include <QTest>
#include <filesystem>

#include "AppFixture.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/services/FileSystem.h"
#include "support/WorkbenchIn.h"

namespace chipsmith::e2e {
namespace {

// The workspace in the real window, worked with the mouse as a user works it.
class WireDrag : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        dataFolder = std::filesystem::temp_directory_path() / "chipsmith-e2e-wire";
        // The folder's name is fixed, so whatever an interrupted run left there is cleared before
        // the project is made active.
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        AppPaths::SetPersistentDataPath(dataFolder);
        SaveSystem::SetActiveProject("Wires");
    }
    void TearDown() override {
        AppFixture::TearDown();
        // With an error_code, remove_all reports failure through it instead of throwing, so a
        // folder that cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // What the screen shows after parts were repainted is what one paint of the whole gives
    // (compared while the button is held: the release changes depth and repaints everything).
    void ExpectTheScreenIsOneWholePaint() {
        // The screen is captured before the whole paint is rendered, so `shown` holds just what
        // the frames so far have left on it.
        const QImage shown = Screenshot();
        const QImage whole = CanvasImage();
        // The loops index both images with the same coordinates, so the sizes must agree first. A
        // failed ASSERT leaves only this method; the calling test carries on.
        ASSERT_EQ(shown.size(), whole.size());
        long stale = 0;
        QPoint first;
        // The count rises only for pixels that differ by more than Near's tolerance of 2, and
        // `stale++ == 0` is true just once, so `first` keeps the topmost differing pixel, the
        // leftmost in its row.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!Near(shown.pixel(x, y), QColor(whole.pixel(x, y)), 2) && stale++ == 0) first = QPoint(x, y);
        EXPECT_EQ(stale, 0) << "pixels left from earlier frames, the first at " << first.x() << "," << first.y();
        // The expected picture goes to the working directory under the test's name, for comparing
        // by eye with the screen.
        if (stale > 0) whole.save(QString::fromStdString(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-whole.png");
    }

    // The camera is asked anew on each call, so the result fits the view at the moment of the
    // event.
    QPoint Px(Vec2 world) { return InWindow(platform->engine.graphics.MainCamera()->WorldToScreenPoint({world.x, world.y, 0})); }
    void MoveTo(Vec2 world) {
        QTest::mouseMove(&window(), Px(world));
        ASSERT_TRUE(WaitFrames(2));
    }
    // Move, press and release are separated by frames; sent together, they could all fall into one
    // frame of the editor's input.
    void Click(Vec2 world) {
        MoveTo(world);
        QTest::mousePress(&window(), Qt::LeftButton, {}, Px(world));
        ASSERT_TRUE(WaitFrames(2));
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, Px(world));
        ASSERT_TRUE(WaitFrames(2));
    }
    void Drag(Vec2 from, Vec2 to) {
        MoveTo(from);
        QTest::mousePress(&window(), Qt::LeftButton, {}, Px(from));
        ASSERT_TRUE(WaitFrames(2));
        // The pointer stops at 1/4, 2/4, 3/4 and 4/4 of the way: from (0, 0) to (4, 0) it visits x
        // = 1, 2, 3 and 4. The last stop is `to` itself, so the release comes where the pointer
        // already stands.
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(&window(), Px(from + (to - from) * (static_cast<float>(i) / 4)));
            ASSERT_TRUE(WaitFrames(2));
        }
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, Px(to));
        ASSERT_TRUE(WaitFrames(3));
    }
    // Takes a chip as its chip-bar button does (through the workbench) and places it at `at`.
    Chip* Place(const std::string& name, Vec2 at) {
        Chip* chipTemplate = nullptr;
        for (Chip* c : WorkbenchIn(platform->engine.scene)->builtinChips)
            if (c->chipName == name) chipTemplate = c;
        if (!chipTemplate) return nullptr;
        // Spawning only takes the chip in hand; the click that follows puts it down.
        WorkbenchIn(platform->engine.scene)->SpawnChip(chipTemplate);
        Click(at);
        auto& placed = WorkbenchIn(platform->engine.scene)->activeChipEditor->chipInteraction->allChips;
        // The new chip is taken to be the last of allChips. If the click placed nothing, an
        // earlier chip comes back instead, which is why the first test also asserts that source
        // and target differ.
        return placed.empty() ? nullptr : placed.back();
    }
    // What the canvas paints, whatever other windows lie over it on the screen.
    QImage CanvasImage() { return platform->canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Whether the image shows `colour` within a few pixels of a world point.
    bool Shows(const QImage& shot, Vec2 world, const Color& colour) {
        // Not passed through InWindow, unlike Px: the image is of the canvas alone, so canvas
        // coordinates index it directly.
        const Vec2 p = platform->engine.graphics.MainCamera()->WorldToScreenPoint({world.x, world.y, 0});
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                // Searches a square of 5 by 5 pixels: p = (100.7, 50.2) covers x 98 to 102 and y
                // 48 to 52. Pixels outside the image are skipped, so a point well out of view
                // gives false.
                const int x = static_cast<int>(p.x) + dx, y = static_cast<int>(p.y) + dy;
                if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && Near(shot.pixel(x, y), ToQColor8(colour), 8))
                    return true;
            }
        return false;
    }

    std::filesystem::path dataFolder;
};

TEST_F(WireDrag, AWireDrawnThroughTwoBendsFollowsTheChipDraggedAway) {
    Open(BuildWorkspaceScene);
    Chip* source = Place("NOT", {-3, 1.5f});
    Chip* target = Place("AND", {3, -1});
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(source, target);

    const Vec2 from = source->outputPins[0]->node().Position().XY();
    const Vec2 to = target->inputPins[0]->node().Position().XY();
    // Both bends lie at x = 0, each at the height of one pin, so the wire runs level, then
    // straight down, then level again.
    const Vec2 bend1{0, from.y}, bend2{0, to.y};
    Click(from);
    Click(bend1);
    Click(bend2);
    Click(to);
    PinAndWireInteraction& wires = *WorkbenchIn(platform->engine.scene)->activeChipEditor->pinAndWireInteraction;
    ASSERT_EQ(wires.allWires.size(), 1u);
    Wire* wire = wires.allWires[0];
    // Two pin ends and two bends make four points; indices 1 and 2 are the bends checked below.
    ASSERT_EQ(wire->anchorPoints.size(), 4u);
    ASSERT_TRUE(WaitFrames(3));
    const Color lineColour = wire->mat->color;
    const Vec2 oldMiddle = (from + bend1) * 0.5f;
    MoveTo({0, -3});  // nothing highlighted
    EXPECT_TRUE(Shows(CanvasImage(), oldMiddle, lineColour)) << "the first segment is not drawn";

    const Vec2 grip = source->node().Position().XY();
    Drag(grip, grip + Vec2{-1.5f, 1.5f});
    MoveTo({0, -3});
    const Vec2 moved = source->outputPins[0]->node().Position().XY();
    // The pin's shift passes through whole pixels of the pointer, hence the loose tolerance; the
    // wire's end is compared with the pin itself and has to match almost exactly.
    EXPECT_NEAR(moved.x, from.x - 1.5f, 0.05f);
    EXPECT_NEAR(wire->anchorPoints.front().x, moved.x, 1e-4f);
    EXPECT_NEAR(wire->anchorPoints.front().y, moved.y, 1e-4f);
    // The bends stay where they were clicked (to the pixel the pointer stood on).
    const float pixel = 1.5f / platform->engine.graphics.MainCamera()->PixelsPerUnit();
    // The tolerance is one and a half pixels in world units: at 100 pixels per unit it would be
    // 0.015.
    for (int i : {1, 2}) {
        const Vec2 bend = i == 1 ? bend1 : bend2;
        EXPECT_NEAR(wire->anchorPoints[static_cast<size_t>(i)].x, bend.x, pixel);
        EXPECT_NEAR(wire->anchorPoints[static_cast<size_t>(i)].y, bend.y, pixel);
    }

    // On screen: the stretched first segment runs from the moved pin to the first bend.
    const QImage shot = CanvasImage();
    // The pin rose by 1.5, so 30% of the way to the bend the line lies about 1.05 above its old
    // height. A wire left in place would not be found there.
    EXPECT_TRUE(Shows(shot, moved + (bend1 - moved) * 0.3f, wire->mat->color)) << "the wire did not follow the chip";
    EXPECT_TRUE(Shows(shot, (bend1 + bend2) * 0.5f, wire->mat->color)) << "the bends did not stay";
}

TEST_F(WireDrag, AChipDraggedWithItsWireRepaintedInPartsLeavesNothingBehind) {
    Open(BuildWorkspaceScene);
    Chip* source = Place("NOT", {-3, 1.5f});
    Chip* target = Place("AND", {3, -1});
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    Click(source->outputPins[0]->node().Position().XY());
    Click(target->inputPins[0]->node().Position().XY());
    ASSERT_EQ(WorkbenchIn(platform->engine.scene)->activeChipEditor->pinAndWireInteraction->allWires.size(), 1u);

    // Held: the chip, its pins, its label, its frame and the wire move; nothing else does.
    const Vec2 grip = source->node().Position().XY();
    // Drag is not used here because it releases the button, and the comparison needs it held.
    MoveTo(grip);
    QTest::mousePress(&window(), Qt::LeftButton, {}, Px(grip));
    ASSERT_TRUE(WaitFrames(2));
    // Read after the press has settled, so that only part paints made by the moves count.
    const long partsBefore = platform->canvas().PartPaintCount();
    // Six steps of (0.5, -0.4) end at an offset of (3, -2.4), the point where the button is
    // released later.
    for (int i = 1; i <= 6; ++i) {
        QTest::mouseMove(&window(), Px(grip + Vec2{0.5f, -0.4f} * static_cast<float>(i)));
        ASSERT_TRUE(WaitFrames(2));
    }
    EXPECT_GT(platform->canvas().PartPaintCount(), partsBefore) << "the drag repainted the whole canvas every time";

    ExpectTheScreenIsOneWholePaint();
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, Px(grip + Vec2{3, -2.4f}));
    ASSERT_TRUE(WaitFrames(2));
}

// Two chips far apart, selected together and dragged: each is repainted in a part of its own.
TEST_F(WireDrag, TwoChipsFarApartDraggedTogetherAreRepaintedInTwoPartsThatLeaveNothingBehind) {
    Open(BuildWorkspaceScene);
    Chip* left = Place("NOT", {-4, 2});
    Chip* right = Place("AND", {4, -2});
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    Drag({-5.5f, 3.2f}, {5.5f, -3.2f});  // a box round both, from the empty corner
    // With only one chip selected the drag would move a single area, and the test would no longer
    // exercise two.
    ASSERT_EQ(WorkbenchIn(platform->engine.scene)->activeChipEditor->chipInteraction->selectedChips.size(), 2u);

    const Vec2 grip = left->node().Position().XY();
    MoveTo(grip);
    QTest::mousePress(&window(), Qt::LeftButton, {}, Px(grip));
    ASSERT_TRUE(WaitFrames(2));
    const long partsBefore = platform->canvas().PartPaintCount();
    // The offset grows to (1.8, 1.2). Both chips shift alike, so they stay as far apart as they
    // were placed, 8 units across and 4 down.
    for (int i = 1; i <= 6; ++i) {
        QTest::mouseMove(&window(), Px(grip + Vec2{0.3f, 0.2f} * static_cast<float>(i)));
        ASSERT_TRUE(WaitFrames(2));
    }
    EXPECT_GT(platform->canvas().PartPaintCount(), partsBefore) << "the drag repainted the whole canvas every time";
    ExpectTheScreenIsOneWholePaint();
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, Px(grip + Vec2{1.8f, 1.2f}));
    ASSERT_TRUE(WaitFrames(2));
}

}  // namespace
}  // namespace chipsmith::e2e
