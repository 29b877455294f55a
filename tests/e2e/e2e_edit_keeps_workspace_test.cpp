/*
 * Drives the Edit button through the four answers to its question (keep, discard, cancel, finish
 * first) and checks which circuit ends up on the workspace and which files exist. The tests first
 * build INV around a NOT, then place other chips, so chip names alone tell the circuits apart.
 * Keep writes the old circuit to the Backup folder, and it returns once the reopened chip is
 * finished or discarded. With nothing kept, Discard goes on to the file dialog instead.
 */
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/EditQuestion.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// Edit chip with a circuit on the workspace, in the real window: the user decides what becomes
// of it, and nothing is dropped without being asked.
class EditKeepsWorkspace : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
    // Looked up afresh on each call, because loading another circuit may replace the active
    // editor.
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    EditQuestion& question() { return *scene().FindObjectOfType<EditQuestion>(true); }
    CreateMenu& createMenu() { return *scene().FindObjectOfType<CreateMenu>(); }
    void ClickEdit() { ClickUI(*Control("/UI Manager/Edit")); }
    std::vector<std::string> WorkspaceChips() {
        std::vector<std::string> names;
        for (const Chip* chip : editor().chipInteraction->allChips) names.push_back(chip->chipName);
        return names;
    }
    // INV: an input, a NOT and an output, in the colour the create menu suggested.
    void MakeInverter() {
        // A failed ASSERT here leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(AddSignal(*editor().inputsEditor, 0.0f), nullptr);
        ASSERT_NE(AddSignal(*editor().outputsEditor, 0.0f), nullptr);
        ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
        CreateChip("INV");
        ASSERT_TRUE(fs::exists(ProjectFolder() / "INV.txt"));
    }
};

TEST_F(EditKeepsWorkspace, KeepPutsItAsideUntilTheReopenedChipIsFinished) {
    OpenWorkspace();
    ASSERT_NO_FATAL_FAILURE(MakeInverter());
    // Read before the chip is reopened, as the baseline for the colour and creationIndex compared
    // after it is saved again.
    const auto inv = ChipFileJson::ReadSavedChip(*FileSystem::ReadAllText(ProjectFolder() / "INV.txt"), "INV");
    ASSERT_NE(PlaceChip("AND", {-2, 1}), nullptr);
    ASSERT_NE(PlaceChip("CLOCK", {-2, -1}), nullptr);

    ClickEdit();
    ASSERT_TRUE(question().IsAsking());
    SaveShot("asked");
    ClickUI(*question().keepButton);
    ASSERT_NO_FATAL_FAILURE(PickInFileDialog("INV.txt"));
    SaveShot("reopened");
    // INV also has an input and an output, but those are signals of the bars and are not listed in
    // allChips, so the NOT stands alone.
    EXPECT_EQ(WorkspaceChips(), std::vector<std::string>{"NOT"});
    const auto kept = FileSystem::ReadAllText(ProjectFolder() / "Backup" / "Workspace 1.txt");
    ASSERT_TRUE(kept.has_value());
    EXPECT_NE(kept->find("\"AND\""), std::string::npos);
    EXPECT_NE(kept->find("\"CLOCK\""), std::string::npos);
    EXPECT_NE(NoticeText().find("The workspace is kept as"), std::string::npos) << NoticeText();
    ClickUI(*Control("/UI Manager/Error Notice/Message/OK"));

    // The reopened chip comes with its name and colour.
    EXPECT_EQ(editor().chipColour, inv->colour);
    // Nothing is typed into the name field: it must already read INV, so that Done writes back to
    // INV.txt.
    ClickUI(*createMenu().menuOpenButton);
    EXPECT_EQ(createMenu().chipNameField->text(), "INV");
    SaveShot("named");
    ClickUI(*createMenu().doneButton);
    ASSERT_TRUE(WaitFrames(3));
    const auto again = ChipFileJson::ReadSavedChip(*FileSystem::ReadAllText(ProjectFolder() / "INV.txt"), "INV");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->colour, inv->colour);
    EXPECT_EQ(again->creationIndex, inv->creationIndex);
    // Finished: the kept workspace is back.
    std::vector<std::string> back = WorkspaceChips();
    // The order in which the chips come back is not part of the check.
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, (std::vector<std::string>{"AND", "CLOCK"}));
}

TEST_F(EditKeepsWorkspace, DiscardingTheReopenedChipBringsBackTheKeptWorkspace) {
    OpenWorkspace();
    ASSERT_NO_FATAL_FAILURE(MakeInverter());
    ASSERT_NE(PlaceChip("AND", {-2, 1}), nullptr);
    ClickEdit();
    ClickUI(*question().keepButton);
    ASSERT_NO_FATAL_FAILURE(PickInFileDialog("INV.txt"));
    ClickUI(*Control("/UI Manager/Error Notice/Message/OK"));
    ASSERT_EQ(WorkspaceChips(), std::vector<std::string>{"NOT"});

    // This time the workspace holds the reopened INV while the AND circuit waits in the backup, so
    // the question has to say what discarding brings back.
    ClickEdit();
    ASSERT_TRUE(question().IsAsking());
    EXPECT_NE(question().text->text.find("brings back the workspace kept before"), std::string::npos)
        << question().text->text;
    SaveShot("asked-again");
    ClickUI(*question().discardButton);
    ASSERT_TRUE(WaitFrames(3));
    // Discard ends with the kept workspace here. No file dialog may follow, unlike in the next
    // test, where nothing was kept.
    EXPECT_EQ(platform->fileDialog.Current(), nullptr);
    EXPECT_EQ(WorkspaceChips(), std::vector<std::string>{"AND"});
}

TEST_F(EditKeepsWorkspace, CancelDiscardAndFinishFirst) {
    OpenWorkspace();
    ASSERT_NO_FATAL_FAILURE(MakeInverter());
    ASSERT_NE(PlaceChip("AND", {-2, 1}), nullptr);

    ClickEdit();
    ClickUI(*question().cancelButton);
    EXPECT_FALSE(question().IsAsking());
    EXPECT_EQ(platform->fileDialog.Current(), nullptr);
    EXPECT_EQ(WorkspaceChips(), std::vector<std::string>{"AND"});

    // Finish first: the create menu, then the file dialog.
    ClickEdit();
    // Finishing happens in the middle of the edit: after Done the file dialog must come up without
    // a second click on Edit.
    ClickUI(*question().finishButton);
    ASSERT_TRUE(createMenu().menuHolder->ActiveSelf());
    TypeText("GATE");
    ClickUI(*createMenu().doneButton);
    ASSERT_NO_FATAL_FAILURE(PickInFileDialog("INV.txt"));
    EXPECT_TRUE(fs::exists(ProjectFolder() / "GATE.txt"));
    EXPECT_EQ(WorkspaceChips(), std::vector<std::string>{"NOT"});

    // Discard: dropped, as the user chose.
    ASSERT_NE(PlaceChip("AND", {-2, 1}), nullptr);
    // The workspace now holds INV's NOT and an added AND. GATE holds a single AND, so a leftover
    // from the discarded circuit would show as an extra name in the list.
    ClickEdit();
    ClickUI(*question().discardButton);
    ASSERT_NO_FATAL_FAILURE(PickInFileDialog("GATE.txt"));
    EXPECT_EQ(WorkspaceChips(), std::vector<std::string>{"AND"});
    // Only Keep makes a backup; cancelling, finishing first and discarding must leave no Backup
    // folder behind.
    EXPECT_FALSE(fs::exists(ProjectFolder() / "Backup"));
}

}  // namespace
}  // namespace chipsmith::e2e
