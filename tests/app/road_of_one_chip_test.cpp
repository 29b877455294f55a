/*
 * Drives the workspace as a user would, from a NAND circuit through its packaging as a chip to its
 * use inside further circuits. The tests build with the helpers of NandWorkspace, write states
 * into the input signals, let time pass and read the output signals. Finishing a chip replaces the
 * chip editor, so signals, chips and editor references taken before that point belong to the old
 * circuit and must be fetched or made again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/Pin.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "nand_workspace.h"
#include "persistence/ChipFileJson.h"

namespace chipsmith {
namespace {

// The main path told as a user's story: chips from the chip bar, wires, inputs and outputs on
// the bars, a name, Done; then the new chip is on the chip bar, on disk, and usable.
class RoadOfOneChip : public NandWorkspace {
protected:
    // Writes the states directly instead of clicking the signals. The 0.3 s wait lets the change
    // pass through the gates; read at once, the output could still show the previous row.
    int Run(ChipSignal& a, ChipSignal& b, ChipSignal& out, int va, int vb) {
        a.currentState = va;
        b.currentState = vb;
        user.Wait(0.3f);
        return out.currentState;
    }
};

TEST_F(RoadOfOneChip, TheCircuitSimulatesWhileItIsBuilt) {
    BuildNand();
    auto& inputs = editor().inputsEditor->signals;
    ChipSignal& out = *editor().outputsEditor->signals[0];
    // The element type is deduced from the first row, which is why it alone names std::tuple; bare
    // braces have no type to offer.
    for (auto [va, vb, expected] : {std::tuple{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}})
        EXPECT_EQ(Run(*inputs[0], *inputs[1], out, va, vb), expected) << va << vb;
}

TEST_F(RoadOfOneChip, DoneSavesPackagesAndOffersTheChip) {
    BuildNand();
    // Kept only for comparing addresses; it is not dereferenced once the chip is done.
    ChipEditor* before = &editor();
    // Typed in lower case on purpose: everything below is looked up as NAND.
    CreateChip("nand");

    for (const auto& path : {ProjectFile("NAND"), ProjectWireFile("NAND"), GlobalFile("NAND"), GlobalWireFile("NAND")})
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(ReadFile(ProjectFile("NAND")), ReadFile(GlobalFile("NAND")));
    EXPECT_EQ(ReadFile(ProjectWireFile("NAND")), ReadFile(GlobalWireFile("NAND")));
    const auto saved = ChipFileJson::ReadSavedChip(ReadFile(ProjectFile("NAND")), "NAND");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "NAND");
    EXPECT_EQ(saved->creationIndex, 0);
    // Each kind is listed once: the circuit has two inputs, yet SIGNAL IN appears a single time.
    EXPECT_EQ(saved->componentNameList, (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "AND", "NOT"}));

    EXPECT_NE(&editor(), before);
    EXPECT_EQ(editor().creationIndex, 1);
    EXPECT_EQ(workbench().currentChipCreationIndex, 1);
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_TRUE(editor().inputsEditor->signals.empty());
    ASSERT_NE(ChipButton("NAND"), nullptr);
    EXPECT_EQ(createMenu().chipNames.back(), "NAND");
    EXPECT_FALSE(createMenu().menuHolder->ActiveSelf());
    Node* packaged = engine().scene.Find("/Workbench/NAND", true);
    ASSERT_NE(packaged, nullptr);
    EXPECT_FALSE(packaged->ActiveSelf());
    auto* chip = packaged->GetComponent<CustomChip>();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->inputPins.size(), 2u);
    EXPECT_EQ(chip->outputPins.size(), 1u);
}

TEST_F(RoadOfOneChip, TheNewChipWorksInsideTheNextChip) {
    // A failed ASSERT inside a helper leaves only the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(MakeNand());

    ChipSignal* a = AddInput(1.0f);
    ChipSignal* b = AddInput(-1.0f);
    ChipSignal* out = AddOutput(0.0f);
    Chip* nand = PlaceChip("NAND", {0, 0});
    ASSERT_TRUE(a && b && out && nand);
    EXPECT_EQ(nand->chipName, "NAND");
    Connect(*a->outputPins[0], *nand->inputPins[0]);
    Connect(*b->outputPins[0], *nand->inputPins[1]);
    Connect(*nand->outputPins[0], *out->inputPins[0]);
    for (auto [va, vb, expected] : {std::tuple{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}})
        EXPECT_EQ(Run(*a, *b, *out, va, vb), expected) << va << vb;
}

TEST_F(RoadOfOneChip, TwoNandsMakeALatch) {
    ASSERT_NO_FATAL_FAILURE(MakeNand());
    Latch latch;
    ASSERT_NO_FATAL_FAILURE(BuildLatch(latch));
    // Two wires from the inputs, two crossed between the NANDs, two to the outputs.
    EXPECT_EQ(editor().pinAndWireInteraction->allWires.size(), 6u);

    // The latch remembers between calls, so their order matters: (1, 1) gives Q = 1 after a set
    // but Q = 0 after a reset.
    const auto state = [&](int s, int r) {
        latch.set->currentState = s;
        latch.reset->currentState = r;
        user.Wait(0.5f);
        return std::pair{latch.q->currentState, latch.notQ->currentState};
    };
    EXPECT_EQ(state(0, 1), (std::pair{1, 0}));  // set
    EXPECT_EQ(state(1, 1), (std::pair{1, 0}));  // hold
    EXPECT_EQ(state(1, 0), (std::pair{0, 1}));  // reset
    EXPECT_EQ(state(1, 1), (std::pair{0, 1}));  // hold
}

}  // namespace
}  // namespace chipsmith
