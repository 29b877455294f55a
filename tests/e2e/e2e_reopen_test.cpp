#include <QFileDialog>
#include <QLineEdit>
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
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/EditQuestion.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// A project that survives a restart, in the real window: chips come back on the chip bar, the
// unfinished workspace comes back into the editor, and a chip reopened, changed and finished
// under its own name leaves every chip of the project loadable.
class ReopenInTheWindow : public WorkspaceWindow {
protected:
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    Scene& scene() { return platform->engine.scene; }
    CreateMenu& createMenu() { return *scene().FindObjectOfType<CreateMenu>(); }

    void Restart() {
        CloseApp();
        OpenWorkspace();
    }
    // The chip buttons after the built-in ones, in order.
    std::vector<std::string> LoadedChipButtons() {
        std::vector<std::string> names;
        for (const auto& child : scene().FindObjectOfType<ChipBarUI>()->buttonHolder->Children())
            if (child->ActiveInHierarchy()) names.push_back(child->name);
        const std::vector<std::string> loaded{"INV", "WRAP"};
        std::erase_if(names, [&](const std::string& n) { return std::find(loaded.begin(), loaded.end(), n) == loaded.end(); });
        return names;
    }
    // The edit control, and the chip file typed into the dialog it opens. A circuit on the
    // workspace is kept for later, as the edit control offers.
    void Reopen(const std::string& fileName) {
        ClickUI(*scene().Find("/UI Manager/Edit", true)->GetComponent<Button>());
        if (auto* question = scene().FindObjectOfType<EditQuestion>(true); question && question->IsAsking())
            ClickUI(*question->keepButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform->fileDialog.Current() != nullptr; }, 5000));
        QFileDialog* dialog = platform->fileDialog.Current();
        EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), ProjectFolder());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QString::fromStdString(fileName));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform->fileDialog.Current() == nullptr; }, 5000));
        ASSERT_TRUE(WaitFrames(3));
        if (!NoticeText().empty()) ClickUI(*Control("/UI Manager/Error Notice/Message/OK"));  // "kept as ..."
    }
    // An input into the chip `chipName`, its output into an output.
    void BuildAround(const std::string& chipName) {
        ChipSignal* in = AddSignal(*editor().inputsEditor, 0.0f);
        ChipSignal* out = AddSignal(*editor().outputsEditor, 0.0f);
        Chip* chip = PlaceChip(chipName, {0, 0});
        ASSERT_TRUE(in && out && chip);
        Connect(*in->outputPins[0], *chip->inputPins[0]);
        Connect(*chip->outputPins[0], *out->inputPins[0]);
    }
    int CreationIndexOnDisk(const std::string& chip) {
        const auto text = FileSystem::ReadAllText(ProjectFolder() / (chip + ".txt"));
        const auto saved = text ? ChipFileJson::ReadSavedChip(*text, chip) : std::nullopt;
        return saved ? saved->creationIndex : -1;
    }
};

TEST_F(ReopenInTheWindow, ChipsAndTheUnfinishedWorkspaceComeBackAndAReopenedChipKeepsItsPlace) {
    OpenWorkspace();
    // INV: an input, a NOT, an output.
    ASSERT_NO_FATAL_FAILURE(BuildAround("NOT"));
    CreateChip("INV");
    // WRAP, made after INV, holds it.
    ASSERT_NO_FATAL_FAILURE(BuildAround("INV"));
    CreateChip("WRAP");
    // The unfinished workspace: an input wired into an INV.
    ChipSignal* in = AddSignal(*editor().inputsEditor, 1.0f);
    Chip* inv = PlaceChip("INV", {-1, 1});
    ASSERT_TRUE(in && inv);
    Connect(*in->outputPins[0], *inv->inputPins[0]);
    SaveShot("1-unfinished");

    Restart();
    SaveShot("2-restarted");
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "WRAP"}));
    ASSERT_EQ(editor().inputsEditor->signals.size(), 1u);
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    Chip& restored = *editor().chipInteraction->allChips[0];
    EXPECT_EQ(restored.chipName, "INV");
    EXPECT_EQ(restored.inputPins[0]->parentPin, editor().inputsEditor->signals[0]->outputPins[0]);
    EXPECT_EQ(editor().pinAndWireInteraction->allWires.size(), 1u);

    // Reopen INV, change it (a second NOT on the output), finish it under its name.
    Reopen("INV.txt");
    SaveShot("3-reopened");
    ASSERT_EQ(editor().chipInteraction->allChips.size(), 1u);
    ASSERT_EQ(editor().outputsEditor->signals.size(), 1u);
    Chip* second = PlaceChip("NOT", {2, -1});
    ASSERT_NE(second, nullptr);
    ChipSignal& reopenedOut = *editor().outputsEditor->signals[0];
    Connect(*editor().chipInteraction->allChips[0]->outputPins[0], *second->inputPins[0]);
    Connect(*second->outputPins[0], *reopenedOut.inputPins[0]);
    CreateChip("INV");
    EXPECT_EQ(CreationIndexOnDisk("INV"), 0);

    Restart();
    SaveShot("4-every-chip");
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "WRAP"}));
    EXPECT_FALSE(scene().Find("/UI Manager/Error Notice/Message", true)->ActiveSelf());
}

TEST_F(ReopenInTheWindow, AProjectThatDoesNotLoadSaysWhyInAMessageTheUserCanDismiss) {
    ASSERT_TRUE(FileSystem::CreateDirectories(ProjectFolder()));
    ASSERT_TRUE(FileSystem::WriteAllText(ProjectFolder() / "BROKEN.txt", R"({"name": "BROKEN", "savedComponentChips": [
        {"chipName": "MUX", "inputPins": [], "outputPinNames": []}]})"));
    OpenWorkspace();
    Node* message = scene().Find("/UI Manager/Error Notice/Message", true);
    ASSERT_TRUE(message->ActiveSelf());
    const std::string text = message->GetComponentInChildren<Label>(true)->text;
    EXPECT_NE(text.find("Could not load the project E2E"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to load sub component: MUX While loading BROKEN"), std::string::npos) << text;
    SaveShot("message");
    ClickUI(*message->GetComponentInChildren<Button>(true));
    EXPECT_FALSE(message->ActiveSelf());
}

}  // namespace
}  // namespace chipsmith::e2e
