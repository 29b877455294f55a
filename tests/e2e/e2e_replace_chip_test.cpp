#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/ReplaceQuestion.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// Done under the name of a chip the project has, in the real window: the user is asked first,
// the chip bar keeps one button per name, and a replacement that would break chips is refused.
class ReplaceChip : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    ReplaceQuestion& question() { return *scene().FindObjectOfType<ReplaceQuestion>(true); }
    CreateMenu& createMenu() { return *scene().FindObjectOfType<CreateMenu>(); }
    int Buttons(const std::string& name) {
        const auto& children = scene().FindObjectOfType<ChipBarUI>()->buttonHolder->Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const auto& child) {
            return child->name == name && child->ActiveInHierarchy();
        }));
    }
    std::optional<SavedChip> OnDisk(const std::string& name) {
        const auto text = FileSystem::ReadAllText(ProjectFolder() / (name + ".txt"));
        return text ? ChipFileJson::ReadSavedChip(*text, name) : std::nullopt;
    }
    // An input and an output around a NOT.
    void BuildInverter() {
        ASSERT_NE(AddSignal(*editor().inputsEditor, 0.0f), nullptr);
        ASSERT_NE(AddSignal(*editor().outputsEditor, 0.0f), nullptr);
        ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    }
    bool ReplaceOffered() { return question().replaceButton->node().ActiveSelf(); }
};

TEST_F(ReplaceChip, TheSameNameAsksAndReplaceKeepsTheOldPlace) {
    OpenWorkspace();
    ASSERT_NO_FATAL_FAILURE(BuildInverter());
    CreateChip("INV");
    ASSERT_NE(PlaceChip("INV", {0, 0}), nullptr);
    CreateChip("WRAP");  // made after INV, and built from it
    const std::string before = *FileSystem::ReadAllText(ProjectFolder() / "INV.txt");

    // A second inverter, of two NOTs, under the same name.
    ASSERT_NO_FATAL_FAILURE(BuildInverter());
    ASSERT_NE(PlaceChip("NOT", {2, 0}), nullptr);
    ChipEditor* second = &editor();
    CreateChip("INV");
    SaveShot("asked");
    ASSERT_TRUE(question().IsAsking());
    EXPECT_TRUE(ReplaceOffered());
    EXPECT_NE(question().text->text.find("INV"), std::string::npos) << question().text->text;
    EXPECT_EQ(*FileSystem::ReadAllText(ProjectFolder() / "INV.txt"), before) << "replaced without asking";
    EXPECT_EQ(&editor(), second);

    // Cancel keeps everything as it was, the circuit in the workspace.
    ClickUI(*question().cancelButton);
    EXPECT_FALSE(question().IsAsking());
    EXPECT_EQ(&editor(), second);
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 2u);
    EXPECT_EQ(*FileSystem::ReadAllText(ProjectFolder() / "INV.txt"), before);

    CreateChip("INV");
    ASSERT_TRUE(question().IsAsking());
    ClickUI(*question().replaceButton);
    ASSERT_TRUE(WaitFrames(3));
    SaveShot("replaced");
    const auto replaced = OnDisk("INV");
    ASSERT_TRUE(replaced.has_value());
    EXPECT_EQ(replaced->savedComponentChips.size(), 4u);  // the two signals and two NOTs
    EXPECT_EQ(replaced->creationIndex, 0) << "WRAP, made after INV, would no longer load";
    EXPECT_EQ(Buttons("INV"), 1);
    EXPECT_EQ(Buttons("WRAP"), 1);
}

TEST_F(ReplaceChip, AReplacementThatWouldBreakChipsOffersOnlyRenameOrCancel) {
    OpenWorkspace();
    ASSERT_NO_FATAL_FAILURE(BuildInverter());
    CreateChip("INV");
    ASSERT_NE(PlaceChip("INV", {0, 0}), nullptr);
    CreateChip("ALU");

    // Other pins than INV's, which ALU uses.
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    CreateChip("INV");
    SaveShot("refused");
    ASSERT_TRUE(question().IsAsking());
    EXPECT_FALSE(ReplaceOffered());
    EXPECT_NE(question().text->text.find("ALU"), std::string::npos) << question().text->text;

    // Rename goes back to the menu with the name, to be changed.
    ClickUI(*question().renameButton);
    ASSERT_TRUE(createMenu().menuHolder->ActiveSelf());
    EXPECT_EQ(createMenu().chipNameField->text(), "INV");
    TypeText("2");
    ClickUI(*createMenu().doneButton);
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_FALSE(question().IsAsking());
    EXPECT_TRUE(fs::exists(ProjectFolder() / "INV2.txt"));
    EXPECT_EQ(OnDisk("INV")->savedComponentChips.size(), 3u) << "INV was replaced";
    EXPECT_EQ(Buttons("INV"), 1);

    // A new INV built from ALU, which was made after INV, would not load itself.
    ASSERT_NO_FATAL_FAILURE(BuildInverter());
    ASSERT_NE(PlaceChip("ALU", {2, 0}), nullptr);
    CreateChip("INV");
    ASSERT_TRUE(question().IsAsking());
    EXPECT_FALSE(ReplaceOffered());
    EXPECT_NE(question().text->text.find("INV, ALU"), std::string::npos) << question().text->text;
    ClickUI(*question().cancelButton);
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 2u);
}

}  // namespace
}  // namespace chipsmith::e2e
