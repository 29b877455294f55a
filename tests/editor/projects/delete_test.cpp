/*
 * Exercises the deletion of a finished chip, from the Delete key over its button on the chip bar
 * through the confirmation dialog to the files. Each test starts from a project holding HALF,
 * saved in four files: chip and wire layout, in the project and in the shared folder.
 * ConfirmDelete sets the name, the users and the sentence of the dialog, and a dialog button or
 * DeleteGlobal then carries the deletion out, so ConfirmDelete has to come first. The tests look
 * at the files, the dialog and the editor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "editor/chips/Chip.h"
#include "editor/controls/ButtonText.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/localisation/Localisation.h"
#include "editor/projects/ChipDelete.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// The workspace with a chip HALF (one input, one output) made and packaged.
class ChipDeletion : public WorkspaceFixture {
protected:
    void SetUp() override {
        WorkspaceFixture::SetUp();
        AddInput(1);
        AddOutput(1);
        CreateChip("HALF");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // files and the button without checking again.
        ASSERT_TRUE(fs::exists(ProjectFile("HALF")));
        ASSERT_NE(ChipButton("HALF"), nullptr);
    }

    ChipDelete& chipDelete() { return *workbench().node().GetComponent<ChipDelete>(); }
    Node& dialog() { return *chipDelete().deleteConfirmation; }
    Button& DialogButton(const std::string& name) { return *dialog().Find(name)->GetComponent<Button>(); }
    fs::path WorkspaceFile() const { return ProjectFile(""); }

    // The Delete key with the pointer over the chip's button on the chip bar.
    void PressDeleteOver(const std::string& chipName) {
        platform.MovePointer(ChipButton(chipName)->ScreenRect().Center());
        // The frame lets the hover reach the button before the key arrives; the dialog opens only
        // for a usable button under the pointer.
        user.Frame();
        user.PressKey(Key::Delete);
    }
};

TEST_F(ChipDeletion, TheDeleteKeyOverAChipButtonAsksNamingTheChip) {
    EXPECT_FALSE(dialog().ActiveSelf());
    PressDeleteOver("HALF");
    ASSERT_TRUE(dialog().ActiveSelf());
    EXPECT_EQ(chipDelete().name, "HALF");
    EXPECT_EQ(chipDelete().confirmText->text, "Delete HALF?");
    EXPECT_TRUE(fs::exists(ProjectFile("HALF"))) << "nothing is deleted before a choice";

    ClickUI(DialogButton("Cancel"));
    EXPECT_FALSE(dialog().ActiveSelf());
    EXPECT_TRUE(fs::exists(ProjectFile("HALF")));
}

TEST_F(ChipDeletion, TheSentenceComesFromTheTranslationOfTheChosenLanguage) {
    const fs::path previousData = AppPaths::DataPath();
    // The translations are read from the shipped data while this path is set; it is put back at
    // the end because it is shared by the whole process.
    AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    Node* node = engine().scene.CreateRoot("Translation");
    // The component is added to an inactive node so that the language is already chosen when
    // activation starts it.
    node->SetActive(false);
    node->AddComponent<Localisation>()->selectedLanguage = "French";
    node->SetActive(true);
    const std::string french = node->GetComponent<Localisation>()->GetText("Delete_Description");
    ASSERT_NE(french.find("{0}"), std::string::npos);

    chipDelete().ConfirmDelete("ADDER");
    std::string expected = french;
    expected.replace(expected.find("{0}"), 3, "ADDER");
    EXPECT_EQ(chipDelete().confirmText->text, expected);
    AppPaths::SetDataPath(previousData);
}

TEST_F(ChipDeletion, TheConfirmationNamesTheChipsOfTheProjectThatUseIt) {
    ASSERT_NE(PlaceChip("HALF", {0, 0}), nullptr);
    CreateChip("FULL");
    PressDeleteOver("HALF");
    EXPECT_EQ(chipDelete().usedBy, std::vector<std::string>{"FULL"});
    EXPECT_NE(chipDelete().confirmText->text.find("FULL"), std::string::npos) << chipDelete().confirmText->text;

    // Nothing uses FULL, so asking about it must clear the list left by the question about HALF.
    chipDelete().ConfirmDelete("FULL");
    EXPECT_TRUE(chipDelete().usedBy.empty());
}

// The workspace is empty once HALF is finished, so there is no unfinished circuit to keep and the
// workspace file must be gone as well.
TEST_F(ChipDeletion, DeletingLocallyKeepsTheSharedCopyAndLeavesAnEmptyWorkspaceWithoutItsFile) {
    PressDeleteOver("HALF");
    ClickUI(DialogButton("Delete from this project"));

    EXPECT_FALSE(dialog().ActiveSelf());
    EXPECT_FALSE(fs::exists(ProjectFile("HALF")));
    EXPECT_FALSE(fs::exists(ProjectWireFile("HALF")));
    EXPECT_TRUE(fs::exists(GlobalFile("HALF")));
    EXPECT_TRUE(fs::exists(GlobalWireFile("HALF")));
    EXPECT_FALSE(fs::exists(WorkspaceFile()));
    user.Frame();
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_EQ(ChipButton("HALF"), nullptr) << "the deleted chip's button goes at once";
    const auto& names = createMenu().chipNames;
    EXPECT_EQ(std::find(names.begin(), names.end(), "HALF"), names.end()) << "the create menu still lists it";
}

// Regression: the deletion's saves and its removal of the workspace file lost the circuit that
// the user was building.
TEST_F(ChipDeletion, TheUnfinishedChipInTheWorkspaceIsKeptForTheNextOpening) {
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    struct Row {
        const char* button;
        bool blockSharedFile;  // a shared file that cannot be deleted stops the deletion early
    } rows[] = {{"Delete from this project", false}, {"Delete everywhere", false}, {"Delete everywhere", true}};
    for (const Row& row : rows) {
        if (row.blockSharedFile) {
            // The shared layout file is replaced by a folder with content, which cannot be deleted
            // as a file. The row before has already removed the file, and fs::remove accepts that
            // and returns false.
            fs::remove(GlobalWireFile("HALF"));
            fs::create_directories(GlobalWireFile("HALF") / "inside");
        }
        // Each deletion moves the circuit into the workspace file and leaves an empty editor, so
        // the later rows need a new NOT gate.
        if (editor().chipInteraction->allChips.empty()) {
            ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
        }
        // The button goes with the first deletion; the later rows ask for the same chip again.
        chipDelete().ConfirmDelete("HALF");
        ClickUI(DialogButton(row.button));
        user.Frame();
        EXPECT_TRUE(editor().chipInteraction->allChips.empty()) << row.button;
        const auto text = FileSystem::ReadAllText(WorkspaceFile());
        ASSERT_TRUE(text.has_value()) << row.button;
        const auto saved = ChipFileJson::ReadSavedChip(*text, "workspace");
        ASSERT_TRUE(saved.has_value()) << row.button;
        ASSERT_EQ(saved->savedComponentChips.size(), 1u) << row.button;
        EXPECT_EQ(saved->savedComponentChips[0].chipName, "NOT") << row.button;
    }
}

TEST_F(ChipDeletion, DeletingEverywhereRemovesAllFourFiles) {
    PressDeleteOver("HALF");
    ClickUI(DialogButton("Delete everywhere"));
    EXPECT_FALSE(dialog().ActiveSelf());
    for (const fs::path& p : {ProjectFile("HALF"), ProjectWireFile("HALF"), GlobalFile("HALF"), GlobalWireFile("HALF"),
                              WorkspaceFile()})
        EXPECT_FALSE(fs::exists(p)) << p;
}

// Files that are already missing do not stop the deletion, unlike one that cannot be deleted: it
// runs to the end, closes the dialog and removes the workspace file. KEEP shows that another chip
// of the project is left alone.
TEST_F(ChipDeletion, AChipWhoseFilesAreGoneStillSavesAndRemovesTheWorkspaceFile) {
    for (const fs::path& p : {ProjectFile("HALF"), ProjectWireFile("HALF"), GlobalFile("HALF"), GlobalWireFile("HALF")})
        fs::remove(p);
    FileSystem::WriteAllText(ProjectFile("KEEP"), "another chip");
    chipDelete().ConfirmDelete("HALF");
    chipDelete().DeleteGlobal();
    EXPECT_FALSE(dialog().ActiveSelf());
    EXPECT_FALSE(fs::exists(WorkspaceFile()));
    EXPECT_EQ(FileSystem::ReadAllText(ProjectFile("KEEP")), "another chip");
}

// Fixes the order of the steps: the shared chip file goes first, then the shared layout, which
// fails here, and the project's files come after. The dialog stays open, and what was deleted
// before the failure is not restored.
TEST_F(ChipDeletion, AFileThatCannotBeDeletedStopsTheDeletionThere) {
    fs::remove(GlobalWireFile("HALF"));
    fs::create_directories(GlobalWireFile("HALF") / "inside");  // a folder is no file to delete
    chipDelete().ConfirmDelete("HALF");
    chipDelete().DeleteGlobal();
    EXPECT_FALSE(fs::exists(GlobalFile("HALF"))) << "the step before it took effect";
    EXPECT_TRUE(fs::exists(ProjectFile("HALF"))) << "the steps after it did not run";
    EXPECT_TRUE(dialog().ActiveSelf());
}

TEST_F(ChipDeletion, TheDeleteKeyDoesNothingAwayFromTheButtonOrOverAButtonThatCannotBeUsed) {
    platform.MovePointer(ChipButton("HALF")->ScreenRect().Center());
    user.Frame();
    user.Click(kEmptyPoint);  // the pointer leaves the button
    user.PressKey(Key::Delete);
    EXPECT_FALSE(dialog().ActiveSelf());

    auto* button = static_cast<Button*>(ChipButton("HALF"));
    button->interactable = false;
    PressDeleteOver("HALF");
    EXPECT_FALSE(dialog().ActiveSelf());
}

TEST_F(ChipDeletion, TheButtonTextShowsTheButtonsState) {
    auto* button = static_cast<Button*>(ChipButton("HALF"));
    auto* text = button->node().GetComponent<ButtonText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->name, "HALF");
    platform.MovePointer({1, 1});
    user.Frame();
    EXPECT_EQ(button->textColor, text->normalCol);
    platform.MovePointer(button->ScreenRect().Center());
    // Two frames leave time for the hover to reach the button and then the text, whichever of them
    // updates first.
    user.Frame();
    user.Frame();
    EXPECT_TRUE(text->highlighted);
    EXPECT_EQ(button->textColor, text->highlightedCol);
    // The pointer is still over the button, so this also shows that the disabled colour wins over
    // the highlight.
    button->interactable = false;
    user.Frame();
    EXPECT_EQ(button->textColor, text->nonInteractableCol);
}

}  // namespace
}  // namespace chipsmith
