/*
 * Builds small circuits in a live workspace, finishes them under a name and checks what ChipSaver
 * leaves on disk and in the editor. A finished chip is written to four files, a chip and a wire
 * layout in the project and the same pair in the shared folder; the tests compare them with
 * fixture texts or parse them back. Later tests make a write fail, use names that are no file
 * names or plant symbolic links in the way. Finishing a chip successfully ends its workspace, so
 * whatever a test needs from it must be read first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/projects/ChipSaver.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/AtomicFile.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

std::string Fixture(const std::string& name) {
    return ReadFile(std::filesystem::path(CHIPSMITH_TEST_DATA) / "workspace" / name);
}

class ChipSaverTest : public WorkspaceFixture {
protected:
    void SetUp() override {
        WorkspaceFixture::SetUp();
        // With one entry in the list, whichever suggested colour the menu picks is this one, so
        // the colour cannot vary between runs.
        createMenu().suggestedColours = {{0.5f, 0.25f, 0.75f, 1}};
    }
    // A file that does not parse fails the test but still yields an empty SavedChip, so callers
    // that index into its components assert the count first.
    SavedChip ReadChip(const std::string& name) {
        auto chip = ChipFileJson::ReadSavedChip(ReadFile(ProjectFile(name)), name);
        EXPECT_TRUE(chip);
        return chip ? *chip : SavedChip{};
    }
};

// The limits of the conversion show in the last two cases: -0.00005f is cut to 0, and 3e9f stops
// at 214748.3647, which is 2147483647, the largest 32-bit signed integer, divided by 10000.
TEST(ChipSaverPositions, KeepFourDecimalsTruncatedTowardZero) {
    const struct { float in; double out; } cases[] = {
        {1.23456f, 1.2345}, {-2.00009f, -2.0}, {0.7f, 0.6999}, {0, 0}, {-0.00005f, 0}, {3e9f, 214748.3647}};
    for (auto c : cases) EXPECT_DOUBLE_EQ(ChipSaver::TruncatedPosition(c.in), c.out) << c.in;
}

TEST_F(ChipSaverTest, AnEmptyWorkspaceWritesEmptyLists) {
    CreateChip("EMPTY");
    EXPECT_EQ(ReadFile(ProjectFile("EMPTY")), Fixture("empty_chip.txt"));
    EXPECT_EQ(ReadFile(ProjectWireFile("EMPTY")), Fixture("empty_layout.txt"));
    EXPECT_EQ(ReadFile(GlobalFile("EMPTY")), Fixture("empty_chip.txt"));
    EXPECT_EQ(ReadFile(GlobalWireFile("EMPTY")), Fixture("empty_layout.txt"));
}

TEST_F(ChipSaverTest, ANotGateBetweenTwoSignalsIsWrittenMemberForMember) {
    ChipSignal* in = AddInput(1.0f);
    ChipSignal* out = AddOutput(1.0f);
    Chip* gate = PlaceChip("NOT", {0, 1});
    Connect(*in->outputPins[0], *gate->inputPins[0]);
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    // Exact positions, so the file does not depend on the pixels the pointer went through.
    in->node().SetPosition({-6.5f, 1.0f, in->node().Position().z});
    out->node().SetPosition({6.5f, 1.0f, out->node().Position().z});
    gate->node().SetPosition({0.7f, 1.23456f, gate->node().Position().z});
    user.Frame();
    // Set after the frame, so nothing that runs in it can replace these points. The wires are
    // found by the order of the Connect calls: 0 leads to the gate and 1 leaves it.
    editor().pinAndWireInteraction->allWires[0]->SetAnchorPoints({{-6.05f, 1}, {0.5f, 1.23456f}});
    editor().pinAndWireInteraction->allWires[1]->SetAnchorPoints({{0.9f, 1.23456f}, {6.05f, 1}});
    CreateChip("INV");
    EXPECT_EQ(ReadFile(ProjectFile("INV")), Fixture("inv_chip.txt"));
    EXPECT_EQ(ReadFile(ProjectWireFile("INV")), Fixture("inv_layout.txt"));
}

// The lower input is added first, so creation order would put it at index 0; the file must list
// the higher one there. An AND input with no wire is written with -1 for both the parent chip and
// its output.
TEST_F(ChipSaverTest, InputsAreSortedFromTheTopAndOutputsFollowThem) {
    ChipSignal* low = AddInput(1.0f);
    ChipSignal* high = AddInput(2.0f);
    ChipSignal* out = AddOutput(0.0f);
    PlaceChip("AND", {0, 0});
    // Finishing the chip ends the workspace it was built in.
    const float highY = high->node().Position().y, lowY = low->node().Position().y;
    CreateChip("ORDER");
    const SavedChip chip = ReadChip("ORDER");
    ASSERT_EQ(chip.savedComponentChips.size(), 4u);
    EXPECT_DOUBLE_EQ(chip.savedComponentChips[0].posY, ChipSaver::TruncatedPosition(highY));
    EXPECT_DOUBLE_EQ(chip.savedComponentChips[1].posY, ChipSaver::TruncatedPosition(lowY));
    EXPECT_EQ(chip.savedComponentChips[2].chipName, "SIGNAL OUT");
    EXPECT_EQ(chip.savedComponentChips[3].chipName, "AND");
    EXPECT_EQ(chip.savedComponentChips[3].inputPins[0].parentChipIndex, -1);
    EXPECT_EQ(chip.savedComponentChips[3].inputPins[0].parentChipOutputIndex, -1);
    (void)out;
}

// Six components are expected: the input that was added, the CLOCK input made by the save, two
// clocks and two AND gates. All four AND inputs, whichever clock drove them, must point at output
// 0 of component 1, the made input.
TEST_F(ChipSaverTest, ClocksBecomeOneClockInputLastAmongTheInputs) {
    AddInput(1.0f);
    Chip* clockA = PlaceChip("CLOCK", {-3, 1});
    Chip* clockB = PlaceChip("CLOCK", {-3, -1});
    Chip* and1 = PlaceChip("AND", {0, 1});
    Chip* and2 = PlaceChip("AND", {0, -1});
    Connect(*clockA->outputPins[0], *and1->inputPins[0]);
    Connect(*clockA->outputPins[0], *and1->inputPins[1]);
    Connect(*clockB->outputPins[0], *and2->inputPins[0]);
    Connect(*clockB->outputPins[0], *and2->inputPins[1]);
    CreateChip("TICK");
    const SavedChip chip = ReadChip("TICK");
    ASSERT_EQ(chip.savedComponentChips.size(), 6u);
    EXPECT_EQ(chip.savedComponentChips[0].chipName, "SIGNAL IN");
    EXPECT_EQ(chip.savedComponentChips[1].chipName, "SIGNAL IN");
    EXPECT_EQ(chip.savedComponentChips[1].outputPinNames, std::vector<std::string>{"CLOCK"});
    EXPECT_EQ(chip.savedComponentChips[2].chipName, "CLOCK");
    EXPECT_EQ(chip.savedComponentChips[3].chipName, "CLOCK");
    for (int andIndex : {4, 5})
        for (const auto& pin : chip.savedComponentChips[andIndex].inputPins) {
            EXPECT_EQ(pin.parentChipIndex, 1);
            EXPECT_EQ(pin.parentChipOutputIndex, 0);
        }
    Node* packaged = engine().scene.Find("/Workbench/TICK", true);
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->GetComponent<Chip>()->inputPins.size(), 2u);
    EXPECT_EQ(packaged->GetComponent<Chip>()->inputPins.back()->pinName, "CLOCK");
}

// The empty name is saved like another and gives the file name .txt in the project folder.
TEST_F(ChipSaverTest, AChipWithoutANameIsTheWorkspaceFile) {
    PlaceChip("AND", {0, 0});
    EXPECT_TRUE(workbench().SaveWorkspace());
    for (const auto& path : {ProjectFile(""), ProjectWireFile(""), GlobalFile(""), GlobalWireFile("")})
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(ProjectFile("").filename(), ".txt");
}

// Each of the four files in turn meets a folder where it should be.
class InterruptedSave : public ChipSaverTest, public ::testing::WithParamInterface<int> {};

// The parameter is the index of the path that cannot be written. With 2, the shared chip file
// fails, and the project's chip and layout must still read "old" although they come earlier in the
// list, so a save may not leave a partial result behind.
TEST_P(InterruptedSave, LeavesEveryFileAsItWasAndTheChipInTheWorkspace) {
    const int failing = GetParam();
    const std::filesystem::path paths[] = {ProjectFile("NAND"), ProjectWireFile("NAND"), GlobalFile("NAND"),
                                           GlobalWireFile("NAND")};
    for (const auto& path : paths) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "old";
    }
    std::filesystem::remove(paths[failing]);
    std::filesystem::create_directories(paths[failing] / "blocker");

    AddInput(1.0f);
    Chip* clock = PlaceChip("CLOCK", {-3, 0});
    Chip* gate = PlaceChip("NOT", {0, 0});
    Connect(*clock->outputPins[0], *gate->inputPins[0]);
    ChipEditor* before = &editor();
    CreateChip("NAND");
    // Two frames give a deferred rebuild of the editor the chance to show up before the checks.
    user.Frames(2);

    for (int i = 0; i < 4; ++i) {
        if (i == failing) continue;
        EXPECT_EQ(ReadFile(paths[i]), "old") << i;
    }
    EXPECT_EQ(&editor(), before);
    EXPECT_EQ(ChipButton("NAND"), nullptr);
    EXPECT_EQ(engine().scene.Find("/Workbench/NAND", true), nullptr);
    // The clock is back in charge, and no CLOCK input is left behind.
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 2u);
    EXPECT_EQ(gate->inputPins[0]->parentPin, clock->outputPins[0]);
    EXPECT_EQ(editor().inputsEditor->signals.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EachWrite, InterruptedSave, ::testing::Values(0, 1, 2, 3));

// The names are set on the editor directly, so the refusal is tested in SaveAndPackageChip itself
// and not in the create menu.
TEST_F(ChipSaverTest, ANameThatLeavesTheFolderIsRefusedBeforeAnythingIsWritten) {
    PlaceChip("AND", {0, 0});
    for (const std::string name : {"A/B", "..", "."}) {
        editor().chipName = name;
        EXPECT_FALSE(workbench().SaveAndPackageChip()) << name;
    }
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u);
    // is_empty throws when the path does not exist, so this also needs the layout folder to be
    // there.
    EXPECT_TRUE(std::filesystem::is_empty(dataFolder / "SaveData" / "Test" / "WireLayout"));
}

}  // namespace
}  // namespace chipsmith

namespace chipsmith {
namespace {

// Links planted at the first names a save's temporaries would take, in all four folders and
// beside the commit record, lead outside the data folder: the save removes them as the strays
// they are (AtomicFile's own tests show a link met while writing is passed over), goes
// through, and nothing outside changes.
TEST_F(ChipSaverTest, LinksPlantedAtTemporaryNamesAreRemovedNeverFollowed) {
    namespace fs = std::filesystem;
    const fs::path outside = dataFolder.parent_path() / (dataFolder.filename().string() + "-outside");
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "victim";
    int next = 0;
    // Makes the temporary names predictable: fifteen zeros and one digit that runs 1, 2, up to 9,
    // then 0 and round again. The links below take the names ending in 1 to 5.
    AtomicFile::SetNameSource([&] { return std::string(15, '0') + std::to_string(++next % 10); });
    for (const fs::path& folder : {ProjectFile("").parent_path(), ProjectWireFile("").parent_path(),
                                   GlobalFile("").parent_path(), GlobalWireFile("").parent_path(),
                                   dataFolder / "SaveData"})
        for (int n = 1; n <= 5; ++n)
            fs::create_symlink(outside / "victim.txt", folder / (".chipsmith-" + std::string(15, '0') + std::to_string(n) + ".tmp"));

    PlaceChip("NOT", {0, 0});
    CreateChip("INV");
    // The name source is set on the class, and the lambda refers to the local next, so it has to
    // be cleared before the function returns.
    AtomicFile::SetNameSource({});
    EXPECT_EQ(ReadChip("INV").name, "INV");
    EXPECT_EQ(ReadFile(ProjectFile("INV")), ReadFile(GlobalFile("INV")));
    EXPECT_EQ(ReadFile(outside / "victim.txt"), "victim");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::is_symlink(GlobalFile("").parent_path() / (".chipsmith-" + std::string(15, '0') + "1.tmp")));
    fs::remove_all(outside);
}

}  // namespace
}  // namespace chipsmith
