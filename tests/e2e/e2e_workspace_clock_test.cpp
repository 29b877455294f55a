#include <QTest>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::e2e {
namespace {

// A clock in the unfinished workspace comes back as a clock, wired as it was, in the real
// window; a chip finished with a clock still gets the CLOCK input.
class WorkspaceClock : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    void Restart() {
        CloseApp();
        OpenWorkspace();
    }
};

TEST_F(WorkspaceClock, ComesBackWithItsWires) {
    OpenWorkspace();
    Chip* clock = PlaceChip("CLOCK", {-2, 0});
    Chip* inverter = PlaceChip("NOT", {1, 0});
    ASSERT_TRUE(clock && inverter);
    ChipSignal* out = AddSignal(*editor().outputsEditor, 0.0f);
    ASSERT_NE(out, nullptr);
    Connect(*clock->outputPins[0], *inverter->inputPins[0]);
    Connect(*inverter->outputPins[0], *out->inputPins[0]);
    ASSERT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);
    SaveShot("before");

    Restart();
    SaveShot("restored");
    EXPECT_TRUE(editor().inputsEditor->signals.empty()) << "the clock came back as a CLOCK input";
    const auto& chips = editor().chipInteraction->allChips;
    ASSERT_EQ(chips.size(), 2u);
    Chip* restoredClock = chips[0]->chipName == "CLOCK" ? chips[0] : chips[1];
    Chip* restoredNot = chips[0]->chipName == "NOT" ? chips[0] : chips[1];
    ASSERT_EQ(restoredClock->chipName, "CLOCK");
    ASSERT_EQ(restoredNot->chipName, "NOT");
    EXPECT_EQ(restoredNot->inputPins[0]->parentPin, restoredClock->outputPins[0]);
    EXPECT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);

    // Finished as a chip, the clock is replaced by the CLOCK input as always.
    CreateChip("BLINK");
    const auto text = FileSystem::ReadAllText(ProjectFolder() / "BLINK.txt");
    ASSERT_TRUE(text.has_value());
    const auto saved = ChipFileJson::ReadSavedChip(*text, "BLINK");
    ASSERT_TRUE(saved.has_value());
    int clockInputs = 0;
    for (const auto& component : saved->savedComponentChips)
        if (component.chipName == "SIGNAL IN" && component.outputPinNames == std::vector<std::string>{"CLOCK"})
            ++clockInputs;
    EXPECT_EQ(clockInputs, 1);
}

}  // namespace
}  // namespace chipsmith::e2e
