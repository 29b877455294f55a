/*
 * Drives the import through the real editor: it clicks the Import button, answers the file dialog
 * and, where a chip would be replaced, clicks in the confirmation dialog. CreateChip supplies the
 * material, since it saves a chip to both the project and the shared folder; the tests then remove
 * or change the project's copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/projects/ChipImporter.h"
#include "editor/workspace/Workbench.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "support/WorkbenchIn.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

class WorkspaceImport : public WorkspaceFixture {
protected:
    // The path is relative to the UI Manager node and must name an existing node with a Button,
    // since both lookups are dereferenced directly.
    Button& Control(const std::string& path) {
        return *engine().scene.Find("/UI Manager/" + path, true)->GetComponent<Button>();
    }
};

TEST_F(WorkspaceImport, TheImportControlCopiesASharedChipIntoTheProjectAndReloadsTheEditor) {
    AddInput(1);
    AddOutput(1);
    CreateChip("HALF");
    const std::string text = *FileSystem::ReadAllText(GlobalFile("HALF"));
    // Only the shared copy is left, so whatever appears here later came from the import.
    fs::remove(ProjectFile("HALF"));
    fs::remove(ProjectWireFile("HALF"));
    // Kept only to compare addresses; the reload may destroy this workbench, so it must not be
    // dereferenced afterwards.
    const Workbench* before = &workbench();

    ClickUI(Control("Import"));
    ASSERT_EQ(platform.fileDialog.PendingCount(), 1u);
    EXPECT_EQ(fs::path(platform.fileDialog.Requests().back().startFolder), GlobalFile("HALF").parent_path());
    ASSERT_TRUE(platform.fileDialog.AnswerPending({GlobalFile("HALF").string()}));
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFile("HALF")), text);
    EXPECT_TRUE(fs::exists(ProjectWireFile("HALF")));
    user.Frame();
    EXPECT_NE(WorkbenchIn(engine().scene), nullptr);
    EXPECT_NE(WorkbenchIn(engine().scene), before) << "the editor scene was built anew";
}

TEST_F(WorkspaceImport, ReplacingTheProjectsOwnChipAsksInADialogAndCancelKeepsIt) {
    AddInput(1);
    AddOutput(1);
    CreateChip("HALF");
    // The shared copy keeps the old text, and this difference is what makes Import ask.
    FileSystem::WriteAllText(ProjectFile("HALF"), "changed here since");

    ClickUI(Control("Import"));
    ASSERT_TRUE(platform.fileDialog.AnswerPending({GlobalFile("HALF").string()}));
    Node* dialog = engine().scene.Find("/UI Manager/Replace Confirmation", true);
    ASSERT_TRUE(dialog->ActiveSelf());
    ClickUI(Control("Replace Confirmation/Cancel"));
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFile("HALF")), "changed here since");

    // Cancelling must leave the importer ready to go through the same question again.
    ClickUI(Control("Import"));
    ASSERT_TRUE(platform.fileDialog.AnswerPending({GlobalFile("HALF").string()}));
    ClickUI(Control("Replace Confirmation/Replace"));
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFile("HALF")), FileSystem::ReadAllText(GlobalFile("HALF")));
}

TEST_F(WorkspaceImport, TheUnfinishedWorkspaceIsSavedBeforeTheReload) {
    AddInput(1);
    AddOutput(1);
    CreateChip("HALF");
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    // The file with the empty name holds the unfinished workspace. With it gone, the one found
    // below can only have been written during the import.
    fs::remove(ProjectFile(""));

    ClickUI(Control("Import"));
    ASSERT_TRUE(platform.fileDialog.AnswerPending({GlobalFile("HALF").string()}));
    const auto workspace = FileSystem::ReadAllText(ProjectFile(""));
    ASSERT_TRUE(workspace.has_value());
    // The quoted NOT is the chip placed above, so the save caught the workspace as it stood before
    // the reload.
    EXPECT_NE(workspace->find("\"NOT\""), std::string::npos) << *workspace;
}

}  // namespace
}  // namespace chipsmith
