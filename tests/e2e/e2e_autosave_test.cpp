#include <QTest>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// The autosave in the real window: the unfinished workspace reaches its file within two seconds
// of an edit, without the workspace noticing, and a visit that did not end cleanly comes back.
class Autosaved : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    std::vector<std::string> OnDisk() {
        if (!fs::exists(ProjectFolder() / ".txt")) return {};
        const auto text = FileSystem::ReadAllText(ProjectFolder() / ".txt");
        const auto chip = text ? ChipFileJson::ReadSavedChip(*text, "workspace") : std::nullopt;
        std::vector<std::string> names;
        if (chip)
            for (const auto& c : chip->savedComponentChips) names.push_back(c.chipName);
        return names;
    }
    // Waits, the frames running, until the workspace file holds `names`; false after `seconds`.
    bool OnDiskWithin(const std::vector<std::string>& names, int milliseconds) {
        return QTest::qWaitFor([&] { return OnDisk() == names; }, milliseconds);
    }
    // The window goes as in a crash: no quit, no save.
    void Crash() {
        platform.reset();
        platform = std::make_unique<QtPlatform>();
    }
};

TEST_F(Autosaved, AnEditReachesTheFileWithinTwoSecondsAndTheWorkspaceIsLeftAlone) {
    OpenWorkspace();
    ChipSignal* low = AddSignal(*editor().inputsEditor, -1.0f);
    ChipSignal* high = AddSignal(*editor().inputsEditor, 1.0f);  // the bar's list is not top-down
    ASSERT_TRUE(low && high);
    ASSERT_TRUE(OnDiskWithin({"SIGNAL IN", "SIGNAL IN"}, 2500));
    ASSERT_NE(PlaceChip("CLOCK", {-2, 0}), nullptr);
    Chip* gate = PlaceChip("NOT", {1, 0});
    ASSERT_NE(gate, nullptr);
    Click({1, 0});  // selected
    ASSERT_EQ(editor().chipInteraction->selectedChips.size(), 1u);
    ChipEditor* before = &editor();

    EXPECT_TRUE(OnDiskWithin({"SIGNAL IN", "SIGNAL IN", "CLOCK", "NOT"}, 2500)) << "the clock or the NOT is not saved";
    EXPECT_TRUE(fs::exists(ProjectFolder() / "WireLayout" / ".txt"));
    EXPECT_TRUE(fs::exists(ProjectFolder() / ".chipsmith-autosave"));
    EXPECT_FALSE(fs::exists(GlobalFolder() / ".txt")) << "the autosave wrote into the shared folder";
    // Nothing on the workspace changed: no packaging, no CLOCK input, no sorting, no selection lost.
    EXPECT_EQ(&editor(), before);
    EXPECT_EQ(editor().inputsEditor->signals, (std::vector<ChipSignal*>{low, high}));
    EXPECT_EQ(editor().chipInteraction->selectedChips, std::vector<Chip*>{gate});

    // A quit that goes as it should leaves no marker.
    CloseApp();
    EXPECT_FALSE(fs::exists(ProjectFolder() / ".chipsmith-autosave"));
}

TEST_F(Autosaved, EditsThatGoOnAreSavedWithoutBreakingTheDrag) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    ASSERT_TRUE(OnDiskWithin({"NOT"}, 2500));
    const std::string first = *FileSystem::ReadAllText(ProjectFolder() / ".txt");
    // A drag of three seconds: the file changes during it, and the drag goes on.
    MoveTo({0, 0});
    Press({0, 0});
    bool savedDuringDrag = false;
    for (int step = 1; step <= 30 && !savedDuringDrag; ++step) {
        MoveTo({0.05f * step, 0});
        QTest::qWait(100);
        savedDuringDrag = FileSystem::ReadAllText(ProjectFolder() / ".txt") != first;
        ASSERT_EQ(editor().chipInteraction->currentState, ChipInteraction::State::MovingOldChips);
    }
    EXPECT_TRUE(savedDuringDrag);
    Release({1.5f, 0});
}

TEST_F(Autosaved, AVisitThatDidNotEndCleanlyComesBackAndSaysSo) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    ASSERT_NE(PlaceChip("AND", {2, 0}), nullptr);
    ASSERT_TRUE(OnDiskWithin({"NOT", "AND"}, 2500));
    Crash();

    OpenWorkspace();
    SaveShot("restored");
    const std::string notice = NoticeText();
    EXPECT_TRUE(std::regex_search(notice, std::regex("Restored from an autosave at [0-2][0-9]:[0-5][0-9]"))) << notice;
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 2u);
    EXPECT_FALSE(fs::exists(ProjectFolder() / ".chipsmith-autosave"));
}

// Regression: leaving for the menu, importing or quitting saves the workspace and empties the
// editor; the frames that still ran autosaved the empty editor over that save.
TEST_F(Autosaved, TheEmptiedEditorAfterAFullSaveIsNotWrittenOverIt) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    ASSERT_TRUE(WorkbenchIn(platform->engine.scene)->SaveWorkspace());
    ASSERT_TRUE(editor().chipInteraction->allChips.empty());
    QTest::qWait(2500);
    EXPECT_EQ(OnDisk(), std::vector<std::string>{"NOT"});
    // What is placed in the new editor is an edit again.
    ASSERT_NE(PlaceChip("AND", {0, 0}), nullptr);
    EXPECT_TRUE(OnDiskWithin({"AND"}, 2500));
}

TEST_F(Autosaved, AWorkspaceThatWasNotRestoredIsKeptBeforeTheFirstAutosave) {
    ASSERT_TRUE(FileSystem::CreateDirectories(ProjectFolder()));
    const std::string unrestored = R"({"name": "", "creationIndex": 0, "savedComponentChips": [
        {"chipName": "GONE", "posX": 0, "posY": 0, "inputPins": [], "outputPinNames": []}]})";
    ASSERT_TRUE(FileSystem::WriteAllText(ProjectFolder() / ".txt", unrestored));
    OpenWorkspace();
    // Below the notice that says why the workspace did not load: a press on it places nothing.
    ASSERT_NE(PlaceChip("NOT", {0, -3}), nullptr);
    ASSERT_TRUE(OnDiskWithin({"NOT"}, 2500));
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFolder() / "Backup" / "Workspace 1.txt"), unrestored);
}

}  // namespace
}  // namespace chipsmith::e2e
