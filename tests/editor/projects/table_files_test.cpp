/*
 * Checks that a chip's test table goes wherever its chip goes: saving, reopening, deleting and
 * importing. The `TableFiles` tests set the text on the workbench's table, let the editor act on
 * the chip, and then read the files in the project's and the shared `Tests` folders. The
 * `ImportTest` cases put chips and tables into the shared folder first and look at what the
 * importer copies or asks about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/SceneIndex.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/projects/ChipDelete.h"
#include "editor/projects/ChipReopener.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "import_support.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// The right table for a wire from A straight to OUT, in the text form in which it is stored, so
// files can be compared with it directly.
constexpr const char* kTable = "A OUT\n0 0\n1 1\n";

// A chip's test table travels with its chip: saved with it, reopened with it, deleted with it.
class TableFiles : public WorkspaceFixture {
protected:
    WorkspaceTable& table() { return *workbench().table; }
    // Tables lie in a `Tests` folder beside the chip files and carry the chip's name. An empty
    // name gives `.txt`, the table of the unfinished workspace.
    fs::path ProjectTable(const std::string& chip) const { return ProjectFile("").parent_path() / "Tests" / (chip + ".txt"); }
    fs::path GlobalTable(const std::string& chip) const { return GlobalFile("").parent_path() / "Tests" / (chip + ".txt"); }
    void Reopen(const std::string& chip) {
        // Hands the path straight to the reopener, without the edit button and its file dialog.
        workbench().node().GetComponent<ChipReopener>()->DisplayAll({ProjectFile(chip).string()});
        user.Frame();
    }
    // A chip "BUF": one input wired to one output, with `tableText` as its table.
    void MakeBuffer(const std::string& tableText) {
        ChipSignal* in = AddInput(1);
        ChipSignal* out = AddOutput(1);
        Connect(*in->outputPins[0], *out->inputPins[0]);
        // The text has to be set before `CreateChip`, which writes it out together with the chip.
        table().SetText(tableText);
        CreateChip("BUF");
    }
};

TEST_F(TableFiles, DoneWritesTheTableIntoTheProjectAndTheSharedFolderAndTheNextChipStartsWithout) {
    MakeBuffer(kTable);
    EXPECT_EQ(ReadFile(ProjectTable("BUF")), kTable);
    EXPECT_EQ(ReadFile(GlobalTable("BUF")), kTable);
    // The table is cleared along with the circuit, or the next chip would be saved with the table
    // of BUF.
    EXPECT_EQ(table().text(), "");
    for (const auto& entry : fs::directory_iterator(ProjectTable("BUF").parent_path()))
        EXPECT_EQ(entry.path().extension(), ".txt") << "a temporary was left: " << entry.path();
}

TEST_F(TableFiles, ReopeningAChipLoadsItsTableAndAnEmptiedTableIsRemovedWithTheNextDone) {
    MakeBuffer(kTable);
    Reopen("BUF");
    EXPECT_EQ(table().text(), kTable);

    // An empty table must not be stored as an empty file: finishing removes both copies, and the
    // second reopening proves that no old text comes back.
    table().SetText("");
    CreateChip("BUF");
    EXPECT_FALSE(fs::exists(ProjectTable("BUF")));
    EXPECT_FALSE(fs::exists(GlobalTable("BUF")));
    Reopen("BUF");
    EXPECT_EQ(table().text(), "");
}

TEST_F(TableFiles, TheUnnamedWorkspaceKeepsItsTableAsDotTxtAndGetsItBackAtTheNextOpening) {
    AddInput(1);
    table().SetText(kTable);
    ASSERT_TRUE(workbench().SaveWorkspace());
    EXPECT_EQ(ReadFile(ProjectTable("")), kTable);

    platform.engine.scene.LoadScene(kWorkspaceSceneIndex);
    user.Frame();
    // The new scene gets two frames to be built and to restore the workspace. The table is then
    // asked for again through `workbench()`, as the one set above belonged to the scene before.
    user.Frame();
    EXPECT_EQ(workbench().table->text(), kTable);
}

TEST_F(TableFiles, DeletionRemovesTheTableWhereItRemovesTheChip) {
    MakeBuffer(kTable);
    auto& deletion = *workbench().node().GetComponent<ChipDelete>();
    // `ConfirmDelete` picks the chip and the next call says where to delete it, so it is called
    // again before the shared copy is removed.
    deletion.ConfirmDelete("BUF");
    deletion.DeleteLocal();
    EXPECT_FALSE(fs::exists(ProjectTable("BUF")));
    EXPECT_TRUE(fs::exists(GlobalTable("BUF")));

    deletion.ConfirmDelete("BUF");
    deletion.DeleteGlobal();
    EXPECT_FALSE(fs::exists(GlobalTable("BUF")));
}

TEST_F(TableFiles, DeletingAnotherChipKeepsTheUnfinishedWorkspacesTable) {
    MakeBuffer(kTable);
    AddInput(1);
    PlaceChip("NOT", {0, 0});
    // The text only has to differ from BUF's table to show whose table is in the file. The test
    // never saves the workspace itself, so the deletion must have written it.
    table().SetText("X\n");
    auto& deletion = *workbench().node().GetComponent<ChipDelete>();
    deletion.ConfirmDelete("BUF");
    deletion.DeleteLocal();
    EXPECT_EQ(ReadFile(ProjectTable("")), "X\n");
}

TEST_F(ImportTest, AnImportBringsTheTablesOfTheChipsItBringsAlong) {
    Share("HALF", 1, {"SIGNAL IN", "SIGNAL OUT", "NOT"});
    // FULL contains HALF, so importing FULL alone brings in both. Only HALF has a table, and none
    // may appear for FULL.
    Share("FULL", 2, {"SIGNAL IN", "HALF"});
    const fs::path sharedTable = *SaveSystem::GetPathToGlobalTableFile("HALF");
    fs::create_directories(sharedTable.parent_path());
    WriteFile(sharedTable, "HALF TABLE\n");
    importer->Import({Shared("FULL")});
    EXPECT_EQ(Read(*SaveSystem::GetPathToTableFile("HALF")), "HALF TABLE\n");
    EXPECT_FALSE(fs::exists(*SaveSystem::GetPathToTableFile("FULL")));
    EXPECT_EQ(ImportErrors(), std::vector<std::string>{});
}

TEST_F(ImportTest, AnImportThatWouldReplaceADifferentTableOfTheSameChipAsksFirst) {
    Share("HALF", 1, {"SIGNAL IN", "SIGNAL OUT", "NOT"});
    const fs::path sharedTable = *SaveSystem::GetPathToGlobalTableFile("HALF");
    fs::create_directories(sharedTable.parent_path());
    WriteFile(sharedTable, "SHARED\n");
    importer->Import({Shared("HALF")});
    ASSERT_EQ(Read(*SaveSystem::GetPathToTableFile("HALF")), "SHARED\n");
    EXPECT_TRUE(importer->chipsToReplace.empty()) << "the same chip and table replace nothing";

    // The chip itself is still the same on both sides. The changed table alone must be enough to
    // make the importer ask.
    WriteFile(*SaveSystem::GetPathToTableFile("HALF"), "OWN\n");
    importer->Import({Shared("HALF")});
    EXPECT_EQ(importer->chipsToReplace, std::vector<std::string>{"HALF"});
    EXPECT_EQ(Read(*SaveSystem::GetPathToTableFile("HALF")), "OWN\n") << "nothing written before the answer";
}

}  // namespace
}  // namespace chipsmith
