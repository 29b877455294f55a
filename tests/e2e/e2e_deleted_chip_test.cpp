#include <QTest>
#include <filesystem>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// Deleting a chip that other chips are built from, in the real window: its button goes at once,
// and the project still opens with every chip that does not need it, naming those that do.
class DeletedChip : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    void Restart() {
        CloseApp();
        OpenWorkspace();
    }
};

TEST_F(DeletedChip, ItsButtonGoesAtOnceAndTheProjectOpensWithoutIt) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    CreateChip("LATCH");
    ASSERT_NE(PlaceChip("LATCH", {0, 0}), nullptr);
    CreateChip("ALU");
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    CreateChip("LATER");
    // The unfinished workspace holds a LATCH too.
    ASSERT_NE(PlaceChip("LATCH", {1, 1}), nullptr);

    Click(kEmptyPoint);  // nothing selected, which the Delete key would take away too
    QTest::mouseMove(&window(), InWindow(ChipButton("LATCH")->ScreenRect().Center()));
    ASSERT_TRUE(WaitFrames(3));
    PressKey(Qt::Key_Delete);
    Node* confirmation = scene().Find("/UI Manager/Delete Confirmation", true);
    ASSERT_TRUE(confirmation->ActiveSelf());
    ClickUI(*Control("/UI Manager/Delete Confirmation/Delete from this project"));
    ASSERT_TRUE(WaitFrames(3));
    SaveShot("deleted");
    EXPECT_FALSE(confirmation->ActiveSelf());
    EXPECT_FALSE(fs::exists(ProjectFolder() / "LATCH.txt"));
    EXPECT_EQ(ChipButton("LATCH"), nullptr) << "the deleted chip still has its button";
    EXPECT_NE(ChipButton("ALU"), nullptr);
    const auto& names = scene().FindObjectOfType<CreateMenu>()->chipNames;
    EXPECT_EQ(std::count(names.begin(), names.end(), "LATCH"), 0);
    const auto workspace = FileSystem::ReadAllText(ProjectFolder() / ".txt");
    ASSERT_TRUE(workspace.has_value());
    EXPECT_NE(workspace->find("\"LATCH\""), std::string::npos) << "the unfinished workspace was not kept";

    Restart();
    SaveShot("reopened");
    EXPECT_EQ(ChipButton("ALU"), nullptr);
    EXPECT_NE(ChipButton("LATER"), nullptr) << "a chip made after the one that failed did not load";
    const std::string notice = NoticeText();
    EXPECT_NE(notice.find("Failed to load sub component: LATCH While loading ALU"), std::string::npos) << notice;
    // Quitting with the emptied workspace kept the unfinished one as a backup first.
    const auto backup = FileSystem::ReadAllText(ProjectFolder() / "Backup" / "Workspace 1.txt");
    ASSERT_TRUE(backup.has_value());
    EXPECT_EQ(*backup, *workspace);
}

TEST_F(DeletedChip, AnUnfinishedWorkspaceThatNeedsAMissingChipIsNamedAndKept) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    CreateChip("LATCH");
    ASSERT_NE(PlaceChip("LATCH", {1, 1}), nullptr);
    CloseApp();
    // Gone from the project behind the application's back.
    fs::remove(ProjectFolder() / "LATCH.txt");
    const auto workspace = FileSystem::ReadAllText(ProjectFolder() / ".txt");
    ASSERT_TRUE(workspace.has_value());

    OpenWorkspace();
    SaveShot("opened");
    const std::string notice = NoticeText();
    EXPECT_NE(notice.find("Failed to load sub component: LATCH While loading the unfinished workspace"),
              std::string::npos)
        << notice;
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    CloseApp();
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFolder() / "Backup" / "Workspace 1.txt"), workspace);
}

}  // namespace
}  // namespace chipsmith::e2e
