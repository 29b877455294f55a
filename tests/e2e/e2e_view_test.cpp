#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/controls/WorkAreaControl.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/tools/ViewControl.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "editor/workspace/Workbench.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

QPointingDevice* TouchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();  // registered with Qt for the process
    return device;
}

// The view in the real window: the wheel, the middle button, Space with a drag and Home, over a
// work area as large as the user makes it.
class ViewInTheWindow : public WorkspaceWindow {
protected:
    void SetUp() override {
        WorkspaceWindow::SetUp();
        OpenWorkspace();
    }
    Scene& scene() { return platform->engine.scene; }
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    Camera& camera() { return *platform->engine.graphics.MainCamera(); }
    ViewControl& view() { return *scene().FindObjectOfType<ViewControl>(); }
    Vec2 WorldAt(QPoint p) {
        const QPoint canvas = platform->canvas().mapFrom(&platform->window(), p);
        return camera().ScreenToWorldPoint({static_cast<float>(canvas.x()), static_cast<float>(canvas.y()), 0}).XY();
    }
    // One world unit in window pixels, now.
    float Pixel() { return 1 / camera().PixelsPerUnit(); }

    void Wheel(QPoint at, int notches) {
        QTest::mouseMove(&window(), at);
        ASSERT_TRUE(WaitFrames(2));
        QWheelEvent wheel(at, window().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window(), &wheel);
        ASSERT_TRUE(WaitFrames(2));
    }
    // A drag with `button` between two window points, in four moves.
    void DragWith(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mouseMove(&window(), from);
        ASSERT_TRUE(WaitFrames(2));
        QTest::mousePress(&window(), button, {}, from);
        ASSERT_TRUE(WaitFrames(2));
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(&window(), from + (to - from) * i / 4);
            ASSERT_TRUE(WaitFrames(2));
        }
        QTest::mouseRelease(&window(), button, {}, to);
        ASSERT_TRUE(WaitFrames(2));
    }
    // Brings a world point to the middle of the window with a middle drag, zooms in there with
    // the wheel, clicks it and zooms back out: a small target on a large area (maybe under a
    // control at the window's edge), as a user reaches it.
    void ClickNear(Vec2 world) {
        const QPoint middle = InWindow({static_cast<float>(platform->canvas().width()) / 2,
                                        static_cast<float>(platform->canvas().height()) / 2});
        // In steps that stay inside the window, for a point beyond its edge.
        for (int step = 0; step < 4; ++step) {
            const QPoint d = middle - ToWindow(world);
            if (d.manhattanLength() < 2) break;
            const QPoint kept(std::clamp(d.x(), 10 - middle.x(), middle.x() - 10),
                              std::clamp(d.y(), 10 - middle.y(), middle.y() - 10));
            DragWith(Qt::MiddleButton, middle, middle + kept);
        }
        Wheel(ToWindow(world), 6);
        Click(world);
        Wheel(ToWindow(world), -6);
    }
    WorkAreaControl& AreaPanel() {
        Node* panel = scene().Find("/UI Manager/Work Area Panel", true);
        if (!panel->ActiveSelf()) ClickUI(*Control("/UI Manager/Work area"));
        return *panel->GetComponent<WorkAreaControl>();
    }
    // Drags a slider's handle from where it stands to `value`.
    void DragSliderTo(const Slider& slider, float value) {
        const Rect r = slider.ScreenRect();
        const auto along = [&](float v) {
            const float f = (v - slider.minValue) / (slider.maxValue - slider.minValue);
            return InWindow({r.x + 6 + f * (r.width - 12), r.Center().y});
        };
        DragWith(Qt::LeftButton, along(slider.value()), along(value));
    }
};

TEST_F(ViewInTheWindow, TheWheelZoomsAboutThePointerAndPickingStaysExact) {
    Chip* chip = PlaceChip("NOT", {2, 1});
    ASSERT_NE(chip, nullptr);
    const Vec2 empty{2, -0.5f};  // in view at every zoom below
    Click(empty);
    const QPoint at = ToWindow({3, 0.5f});
    const Vec2 under = WorldAt(at);
    const float start = camera().orthographicSize;
    Wheel(at, 3);
    EXPECT_NEAR(camera().orthographicSize, start / std::pow(view().wheelStep, 3.f), 1e-3f);
    EXPECT_NEAR(WorldAt(at).x, under.x, Pixel());
    EXPECT_NEAR(WorldAt(at).y, under.y, Pixel());
    SaveShot("1-wheel-in");

    // Near, as started, and far: a click three pixels inside the body's top edge picks the
    // chip, three pixels outside picks nothing.
    ChipInteraction& chips = *editor().chipInteraction;
    for (int notches : {0, -3, -4}) {
        SCOPED_TRACE(notches);
        if (notches != 0) Wheel(at, notches);
        const Aabb body = chip->bounds->Bounds();
        Click({body.Center().x, body.max.y + 3 * Pixel()});
        EXPECT_TRUE(chips.selectedChips.empty());
        Click({body.Center().x, body.max.y - 3 * Pixel()});
        EXPECT_EQ(chips.selectedChips, std::vector<Chip*>{chip});
        Click(empty);
        EXPECT_TRUE(chips.selectedChips.empty());
    }
    EXPECT_GT(camera().orthographicSize, start);
    SaveShot("2-wheel-out");
}

TEST_F(ViewInTheWindow, AWireBeingDrawnGoesOnThroughAMiddleDragAndASpaceDrag) {
    Chip* from = PlaceChip("NOT", {-3, 1});
    Chip* to = PlaceChip("AND", {3, -1});
    ASSERT_TRUE(from && to);
    PinAndWireInteraction& wires = *editor().pinAndWireInteraction;
    Click(from->outputPins[0]->node().Position().XY());
    ASSERT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);

    const Vec2 eye = camera().node().Position().XY();
    const QPoint grab = ToWindow({0, -2});
    const Vec2 grabbed = WorldAt(grab);
    DragWith(Qt::MiddleButton, grab, grab + QPoint(160, -60));
    EXPECT_NEAR(WorldAt(grab + QPoint(160, -60)).x, grabbed.x, Pixel());
    EXPECT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);
    SaveShot("1-middle-drag");

    QTest::keyPress(&window(), Qt::Key_Space);
    ASSERT_TRUE(WaitFrames(2));
    DragWith(Qt::LeftButton, ToWindow({0, -2}), ToWindow({0, -2}) + QPoint(-80, 40));
    QTest::keyRelease(&window(), Qt::Key_Space);
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_EQ(wires.currentState, PinAndWireInteraction::State::PlacingWire);
    EXPECT_NE(camera().node().Position().XY(), eye);

    Click(to->inputPins[0]->node().Position().XY());
    EXPECT_EQ(wires.currentState, PinAndWireInteraction::State::None);
    ASSERT_EQ(wires.allWires.size(), 1u);
    EXPECT_EQ(to->inputPins[0]->parentPin, from->outputPins[0]);
    SaveShot("2-connected");
}

TEST_F(ViewInTheWindow, TwoFingersOnATouchScreenZoomAndPan) {
    AreaPanel().widthSlider->SetValue(2);
    ClickUI(*Control("/UI Manager/Work area"));
    const float start = camera().orthographicSize;
    const QPoint a = ToWindow({-2, 0}), b = ToWindow({2, 0});
    const Vec2 between = WorldAt((a + b) / 2);
    QTest::touchEvent(&window(), TouchScreen()).press(0, a).press(1, b);
    ASSERT_TRUE(WaitFrames(2));
    for (int i = 1; i <= 4; ++i) {
        QTest::touchEvent(&window(), TouchScreen()).move(0, a - QPoint(30 * i, 0)).move(1, b + QPoint(30 * i, 0));
        ASSERT_TRUE(WaitFrames(2));
    }
    // The fingers twice 120 pixels farther apart: the view that much nearer, about their middle.
    const float spread = static_cast<float>(b.x() - a.x());
    EXPECT_NEAR(camera().orthographicSize, start * spread / (spread + 240), 0.02f);
    EXPECT_NEAR(WorldAt((a + b) / 2).x, between.x, 2 * Pixel());
    // Both fingers down by 80 pixels: the point between them follows.
    const QPoint down(0, 80);
    QTest::touchEvent(&window(), TouchScreen()).move(0, a - QPoint(120, 0) + down).move(1, b + QPoint(120, 0) + down);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_NEAR(WorldAt((a + b) / 2 + down).y, between.y, 2 * Pixel());
    QTest::touchEvent(&window(), TouchScreen()).release(0, a - QPoint(120, 0) + down).release(1, b + QPoint(120, 0) + down);
    ASSERT_TRUE(WaitFrames(2));
    SaveShot("pinched");
    // The first finger's press began nothing that outlasts the gesture.
    EXPECT_EQ(editor().chipInteraction->currentState, ChipInteraction::State::None);
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_FALSE(view().Panning());
}

TEST_F(ViewInTheWindow, HomeFitsTheCircuitInView) {
    AreaPanel().widthSlider->SetValue(4);
    AreaPanel().heightSlider->SetValue(4);
    ClickUI(*Control("/UI Manager/Work area"));
    PressKey(Qt::Key_Home);  // the empty area, whole
    Chip* a = PlaceChip("NOT", {-20, 10});
    Chip* b = PlaceChip("AND", {20, -10});
    ASSERT_TRUE(a && b);
    Wheel(ToWindow({0, 0}), 8);
    DragWith(Qt::MiddleButton, ToWindow({0, 0}), ToWindow({0, 0}) + QPoint(300, 100));
    PressKey(Qt::Key_Home);
    const QImage shot = Screenshot();
    SaveShot("home");
    for (const Chip* chip : {a, b}) {
        SCOPED_TRACE(chip->chipName);
        const Aabb box = chip->bounds->Bounds();
        for (Vec2 corner : {box.min, box.max}) {
            const QPoint p = ToWindow(corner);
            EXPECT_TRUE(p.x() >= 0 && p.y() >= 0 && p.x() < shot.width() && p.y() < shot.height());
        }
    }
}

TEST_F(ViewInTheWindow, ACircuitOnAnAreaFourTimesTheWindow) {
    WorkAreaControl& panel = AreaPanel();
    DragSliderTo(*panel.widthSlider, 4);
    DragSliderTo(*panel.heightSlider, 4);
    EXPECT_NEAR(panel.widthSlider->value(), 4, 0.2f);
    EXPECT_NEAR(panel.heightSlider->value(), 4, 0.2f);
    EXPECT_EQ(panel.widthValue->text, "4\u00d7");
    SaveShot("0-panel");
    ClickUI(*Control("/UI Manager/Work area"));
    const WorkArea& area = *editor().workArea;
    const Vec2 size = area.Size();
    EXPECT_NEAR(size.x, area.baseSize.x * panel.widthSlider->value(), 1e-3f);
    PressKey(Qt::Key_Home);
    SaveShot("1-whole-area");

    // An input near the top of the left bar and an output near the bottom of the right one,
    // both far outside the window at the starting view, and a NOT between them.
    ChipInterfaceEditor& inputs = *editor().inputsEditor;
    ChipInterfaceEditor& outputs = *editor().outputsEditor;
    const float high = area.Centre().y + size.y / 2 - 2;
    const float low = area.Centre().y - size.y / 2 + 2;
    ClickNear({inputs.node().Position().x, high});
    ClickNear(kEmptyPoint);
    ClickNear({outputs.node().Position().x, low});
    ClickNear(kEmptyPoint);
    QTest::qWait(200);
    ASSERT_EQ(inputs.signals.size(), 1u);
    ASSERT_EQ(outputs.signals.size(), 1u);
    ChipSignal& in = *inputs.signals[0];
    ChipSignal& out = *outputs.signals[0];
    EXPECT_NEAR(in.node().Position().x, -size.x / 2, 1e-3f);
    EXPECT_GT(std::abs(in.node().Position().x), 2 * view().startSize * 1280 / 720);
    Chip* gate = PlaceChip("NOT", {0, 0});
    ASSERT_NE(gate, nullptr);
    ClickNear(in.outputPins[0]->node().Position().XY());
    ClickNear(gate->inputPins[0]->node().Position().XY());
    ClickNear(gate->outputPins[0]->node().Position().XY());
    ClickNear(out.inputPins[0]->node().Position().XY());
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);

    // It runs: the input switched on turns the output off.
    QTest::qWait(300);
    EXPECT_EQ(out.currentState, 1);
    const Vec2 disc = in.node().Position().XY();
    ClickNear({disc.x + 0.12f, disc.y});
    QTest::qWait(300);
    EXPECT_EQ(in.currentState, 1);
    EXPECT_EQ(out.currentState, 0);
    PressKey(Qt::Key_Home);
    SaveShot("2-circuit");
}

}  // namespace
}  // namespace chipsmith::e2e
