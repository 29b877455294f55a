#include <QTest>
#include <filesystem>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Palette.h"
#include "editor/chips/Pin.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/graphics/Camera.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// The road of one chip in the real window, as a user takes it with the mouse and keyboard:
// two chips from the chip bar, wires, inputs and outputs, a name, Done; then the new chip on the
// chip bar and on disk, and two of them wired into a latch.
class RoadInTheWindow : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    CreateMenu& createMenu() { return *platform->engine.scene.FindObjectOfType<CreateMenu>(); }

    // The pixel of the window at a world point.
    QRgb PixelAt(const QImage& shot, Vec3 world) {
        const Vec2 p = platform->engine.graphics.MainCamera()->WorldToScreenPoint(world);
        return shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Clicks the inner half of an input signal's disc, which toggles it.
    void Toggle(ChipSignal& signal) {
        const Vec2 at = signal.node().Position().XY();
        Click({at.x + 0.12f, at.y});
        QTest::qWait(300);  // a few steps of the simulation
    }
};

TEST_F(RoadInTheWindow, ANandFromAnAndAndANotBecomesAChipOnTheBarAndTwoOfThemALatch) {
    OpenWorkspace();
    SaveShot("1-empty");

    // The circuit: inputs A and B, AND into NOT, one output.
    ChipSignal* a = AddSignal(*editor().inputsEditor, 1.0f);
    ChipSignal* b = AddSignal(*editor().inputsEditor, -1.0f);
    ChipSignal* out = AddSignal(*editor().outputsEditor, 0.0f);
    ASSERT_TRUE(a && b && out);
    Chip* andGate = PlaceChip("AND", {-2, 0});
    Chip* notGate = PlaceChip("NOT", {1, 0});
    ASSERT_TRUE(andGate && notGate);
    EXPECT_NEAR(andGate->node().Position().x, -2, 0.05f);
    Connect(*a->outputPins[0], *andGate->inputPins[0]);
    Connect(*b->outputPins[0], *andGate->inputPins[1]);
    Connect(*andGate->outputPins[0], *notGate->inputPins[0]);
    Connect(*notGate->outputPins[0], *out->inputPins[0]);
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 4u);
    QTest::qWait(300);
    EXPECT_EQ(out->currentState, 1);
    SaveShot("2-wired");

    // Both inputs on: the output goes low, and its disc shows it.
    Toggle(*a);
    Toggle(*b);
    EXPECT_EQ(a->currentState, 1);
    EXPECT_EQ(b->currentState, 1);
    EXPECT_EQ(out->currentState, 0);
    const QImage both = Screenshot();
    const Palette palette;
    EXPECT_TRUE(Near(PixelAt(both, a->node().Position()), ToQColor8(palette.onCol), 12));
    EXPECT_TRUE(Near(PixelAt(both, out->node().Position()), ToQColor8(palette.offCol), 12));
    SaveShot("3-both-inputs-on");

    // Name it and press Done.
    ClickUI(*createMenu().menuOpenButton);
    ASSERT_TRUE(createMenu().menuHolder->ActiveSelf());
    TypeText("nand");
    EXPECT_EQ(createMenu().chipNameField->text(), "NAND");
    ASSERT_TRUE(createMenu().doneButton->interactable);
    SaveShot("4-named");
    const QPoint done = InWindow(createMenu().doneButton->ScreenRect().Center());
    QTest::mouseMove(&window(), done);
    ASSERT_TRUE(WaitFrames(2));
    QTest::mousePress(&window(), Qt::LeftButton, {}, done);
    QTest::qWait(150);
    // The fill sweeps in from the left while the button is held.
    const QImage pressed = Screenshot();
    const Rect r = createMenu().doneButton->ScreenRect();
    const QRgb left = pressed.pixel(static_cast<int>(r.x + 4), static_cast<int>(r.y + 4));
    const QRgb right = pressed.pixel(static_cast<int>(r.x + r.width - 4), static_cast<int>(r.y + 4));
    EXPECT_GT(qGray(left), qGray(right) + 20) << QColor(left).name().toStdString() << " "
                                               << QColor(right).name().toStdString();
    // With one sharp edge: a single step between neighbouring pixels along the button.
    int edges = 0;
    const int y = static_cast<int>(r.y + 4);
    for (int x = static_cast<int>(r.x + 4); x < static_cast<int>(r.x + r.width - 4); ++x)
        edges += std::abs(qGray(pressed.pixel(x, y)) - qGray(pressed.pixel(x + 1, y))) > 20 ? 1 : 0;
    EXPECT_EQ(edges, 1);
    SaveShot("5-done-pressed");
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, done);
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_FALSE(createMenu().menuHolder->ActiveSelf());

    // On the chip bar, on disk, and the workspace empty again.
    Button* nand = ChipButton("NAND");
    ASSERT_NE(nand, nullptr);
    EXPECT_TRUE(platform->mirror().WidgetOf(*nand)->isVisible());
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    for (const auto& folder : {ProjectFolder(), GlobalFolder()}) {
        EXPECT_TRUE(std::filesystem::exists(folder / "NAND.txt")) << folder;
        EXPECT_TRUE(std::filesystem::exists(folder / "WireLayout" / "NAND.txt")) << folder;
    }
    const auto saved = FileSystem::ReadAllText(ProjectFolder() / "NAND.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved, FileSystem::ReadAllText(GlobalFolder() / "NAND.txt"));
    const auto layout = FileSystem::ReadAllText(ProjectFolder() / "WireLayout" / "NAND.txt");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout, FileSystem::ReadAllText(GlobalFolder() / "WireLayout" / "NAND.txt"));
    EXPECT_NE(layout->find("\"serializableWires\""), std::string::npos) << *layout;
    const auto chip = ChipFileJson::ReadSavedChip(*saved, "NAND");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->componentNameList, (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "AND", "NOT"}));
    SaveShot("6-packaged");

    // Two NANDs into a latch with active-low set and reset.
    ChipSignal* set = AddSignal(*editor().inputsEditor, 1.5f);
    ChipSignal* reset = AddSignal(*editor().inputsEditor, -1.5f);
    ChipSignal* q = AddSignal(*editor().outputsEditor, 1.5f);
    ChipSignal* notQ = AddSignal(*editor().outputsEditor, -1.5f);
    ASSERT_TRUE(set && reset && q && notQ);
    Chip* top = PlaceChip("NAND", {0, 1.5f});
    Chip* bottom = PlaceChip("NAND", {0, -1.5f});
    ASSERT_TRUE(top && bottom);
    Connect(*set->outputPins[0], *top->inputPins[0]);
    Connect(*reset->outputPins[0], *bottom->inputPins[1]);
    Connect(*top->outputPins[0], *bottom->inputPins[0]);
    Connect(*bottom->outputPins[0], *top->inputPins[1]);
    Connect(*top->outputPins[0], *q->inputPins[0]);
    Connect(*bottom->outputPins[0], *notQ->inputPins[0]);
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 6u);

    Toggle(*reset);  // set low (0), reset high: Q = 1
    EXPECT_EQ(q->currentState, 1);
    EXPECT_EQ(notQ->currentState, 0);
    Toggle(*set);  // both high: hold
    EXPECT_EQ(q->currentState, 1);
    SaveShot("7-latch-set-and-held");
    Toggle(*reset);  // reset low: Q = 0
    EXPECT_EQ(q->currentState, 0);
    EXPECT_EQ(notQ->currentState, 1);
    Toggle(*reset);  // hold
    EXPECT_EQ(q->currentState, 0);
    SaveShot("8-latch-reset-and-held");
}

}  // namespace
}  // namespace chipsmith::e2e
