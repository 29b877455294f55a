/*
 * Makes the unfinished workspace impossible to write, then tries the menu, an import, a deletion
 * and closing the window, each of which has to save it first. Each test places one NOT, calls
 * BreakTheWorkspaceFile, remembers the active editor and then acts. ExpectTheWorkspaceKept checks
 * that the same editor still holds that one chip and that the error is on screen. The break comes
 * after any CreateChip, so that the setup runs while the file can still be written.
 */
#include <QTest>
#include <filesystem>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/chips/Chip.h"
#include "editor/dialogs/QuitQuestion.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// What needs the workspace saved stops when the save fails, in the real window, and the error
// stays on screen: the unfinished circuit is never dropped.
class FailedSave : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }

    // From now on the unfinished workspace cannot be written: a folder stands where its file goes.
    void BreakTheWorkspaceFile() {
        // A file of that name has to go first, since a folder cannot be created over it. The inner
        // folder keeps the outer one from being empty, so a plain remove or a rename onto it fails
        // too.
        fs::remove(ProjectFolder() / ".txt");
        ASSERT_TRUE(fs::create_directories(ProjectFolder() / ".txt" / "in the way"));
    }
    // `before` is only compared, never dereferenced: a different address means the workspace was
    // reloaded, even if it looks the same. `stage` names the screenshot and marks the failure
    // messages.
    void ExpectTheWorkspaceKept(ChipEditor* before, const std::string& stage) {
        SaveShot(stage);
        EXPECT_EQ(WorkbenchIn(platform->engine.scene)->activeChipEditor, before) << stage;
        EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u) << stage;
        EXPECT_NE(NoticeText().find("Could not save the workspace"), std::string::npos) << stage << ": " << NoticeText();
    }
};

TEST_F(FailedSave, MenuStaysInTheWorkspace) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    BreakTheWorkspaceFile();
    ChipEditor* before = &editor();
    ClickUI(*Control("/UI Manager/Menu"));
    ASSERT_TRUE(WaitFrames(3));
    // Must come before ExpectTheWorkspaceKept, which dereferences the workbench; in another scene
    // there would be none.
    ASSERT_NE(WorkbenchIn(platform->engine.scene), nullptr) << "the main menu opened";
    ExpectTheWorkspaceKept(before, "menu");
}

TEST_F(FailedSave, ImportReloadsNothing) {
    OpenWorkspace();
    CreateChip("INV");  // an empty chip, but a file in the shared folder to import
    ASSERT_TRUE(fs::exists(GlobalFolder() / "INV.txt"));
    // With the project's own copies gone, INV.txt can reappear there only through the import,
    // which the last check relies on.
    fs::remove(ProjectFolder() / "INV.txt");
    fs::remove(ProjectFolder() / "WireLayout" / "INV.txt");
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    BreakTheWorkspaceFile();
    ChipEditor* before = &editor();
    ASSERT_NO_FATAL_FAILURE(PickFileThrough("/UI Manager/Import", (GlobalFolder() / "INV.txt").string()));
    ExpectTheWorkspaceKept(before, "import");
    EXPECT_FALSE(fs::exists(ProjectFolder() / "INV.txt")) << "the import went on";
}

TEST_F(FailedSave, DeleteDeletesNothing) {
    OpenWorkspace();
    CreateChip("INV");
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    BreakTheWorkspaceFile();
    ChipEditor* before = &editor();
    MoveTo(kEmptyPoint);
    // The Delete key acts on the chip button under the pointer, so the hover needs a few frames to
    // register before the key is pressed.
    QTest::mouseMove(&window(), InWindow(ChipButton("INV")->ScreenRect().Center()));
    ASSERT_TRUE(WaitFrames(3));
    PressKey(Qt::Key_Delete);
    Node* confirmation = scene().Find("/UI Manager/Delete Confirmation", true);
    ASSERT_TRUE(confirmation->ActiveSelf());
    ClickUI(*Control("/UI Manager/Delete Confirmation/Delete from this project"));
    ExpectTheWorkspaceKept(before, "delete");
    EXPECT_TRUE(fs::exists(ProjectFolder() / "INV.txt")) << "the deletion went on";
    // The chip file and its wire layout are separate files, and a stopped deletion must leave
    // both.
    EXPECT_TRUE(fs::exists(ProjectFolder() / "WireLayout" / "INV.txt"));
}

TEST_F(FailedSave, ClosingTheWindowAsksAndStayKeepsItOpen) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    BreakTheWorkspaceFile();
    ChipEditor* before = &editor();
    auto* question = scene().FindObjectOfType<QuitQuestion>(true);
    ASSERT_NE(question, nullptr);

    // The close request must be held back: the window stays visible and the question appears
    // together with the save error.
    platform->window().close();
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(platform->window().isVisible());
    ASSERT_TRUE(question->IsAsking());
    EXPECT_EQ(question->text->text, "Quit without saving the workspace?");
    ExpectTheWorkspaceKept(before, "asked");

    ClickUI(*question->stayButton);
    EXPECT_FALSE(question->IsAsking());
    EXPECT_TRUE(platform->window().isVisible());
    EXPECT_EQ(WorkbenchIn(platform->engine.scene)->activeChipEditor, before);

    // Asked again, Quit leaves without the workspace.
    platform->window().close();
    ASSERT_TRUE(WaitFrames(3));
    ASSERT_TRUE(question->IsAsking());
    ClickUI(*question->quitButton);
    // Polls for up to 3 s and returns as soon as the window is hidden, as closing need not finish
    // within the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !platform->window().isVisible(); }, 3000));
}

}  // namespace
}  // namespace chipsmith::e2e
