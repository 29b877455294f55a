/*
 * Checks that a change of language reaches texts already on screen, texts in hidden dialogs, and
 * sentences with names or numbers filled in, while names given by the user stay as they are. The
 * expected French comes from the shipped translation file, parsed once and looked up by key;
 * English is compared with literals. Both fixtures step the language button until the wanted
 * language is chosen. A test brings controls into a state, switches, then reads them again. That
 * order matters, since a text first made after the switch would prove nothing about retranslation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/scenes/MainMenuScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/chips/ChipSignal.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/controls/NameFieldFilter.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/ReplaceQuestion.h"
#include "editor/localisation/Localisation.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/menus/LoadProjectMenu.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "editor/projects/ChipDelete.h"
#include "editor/testing/TablePanel.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "main_menu_support.h"
#include "platform/graphics/TextLabel.h"
#include "platform/ui/Controls.h"
#include "support/WorkbenchIn.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// The shipped French file, read on its own, for what the controls should show after a switch.
std::map<std::string, std::string> ShippedTexts(const std::string& language) {
    std::map<std::string, std::string> texts;
    const auto lines = TranslationFiles::ReadLines(std::string(CHIPSMITH_SHIPPED_DATA) +
                                                   "/StreamingAssets/Localization/" + language + ".txt");
    EXPECT_TRUE(lines.has_value());
    // An unreadable file has already failed the check above. The empty list lets the function
    // return normally, and the first lookup of a key in the empty map then throws.
    for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
        Translation entry;
        // Lines that ParseLine refuses are skipped, and emplace keeps the first entry where an id
        // occurs twice.
        if (Localisation::ParseLine(line, entry)) texts.emplace(entry.id, entry.text);
    }
    return texts;
}

const std::map<std::string, std::string>& French() {
    // Built on the first call and kept for the whole run, so the file is parsed once and the
    // returned reference stays valid.
    static const auto texts = ShippedTexts("French");
    return texts;
}

std::string FrenchSentence(const std::string& key, const std::vector<std::string>& arguments) {
    // at() throws for a key the file lacks, so a renamed key fails the test instead of being
    // compared as an empty text.
    return FillPlaceholders(French().at(key), arguments);
}

// The main menu over a data folder of the test's own, with the shipped translations.
class MenuLanguage : public MenuUserTest {
protected:
    // The shipped data path and the project folder must be in place before the scene loads: the
    // menu takes its translations from the first, and the tests expect a list button for the
    // second straight after this frame.
    void SetUp() override {
        previousShipped_ = AppPaths::DataPath();
        AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
        data.MakeProject("Mon Projet");
        engine().scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
        engine().scene.LoadSceneNow(kMainMenuSceneIndex);
        user.Frame();
    }
    void TearDown() override { AppPaths::SetDataPath(previousShipped_); }

    Localisation& translation() { return *engine().scene.Find("Translation")->GetComponent<Localisation>(); }
    MainMenu& menu() { return *engine().scene.Find("Main Menu")->GetComponent<MainMenu>(); }
    LoadProjectMenu& list() { return *engine().scene.Find("Main Menu")->GetComponent<LoadProjectMenu>(); }
    // The true lets Find return nodes that are switched off, which the closed Credits screen
    // needs.
    Label& MenuLabel(const std::string& path) { return *engine().scene.Find("/Main Menu/" + path, true)->GetComponent<Label>(); }
    Button& MenuButton(const std::string& path) { return *engine().scene.Find("/Main Menu/" + path, true)->GetComponent<Button>(); }

    // Clicks the language button until `language` is chosen; each click is one frame.
    void ChooseLanguage(const std::string& language) {
        // The count limits the loop to one round of the languages: with three on offer it clicks
        // at most three times, so a language that is not among them ends in the failed check below
        // rather than in an endless loop.
        for (size_t i = 0; i < translation().availableLanguages.size() && translation().selectedLanguage != language; ++i)
            ClickOn(*translation().langButton);
        ASSERT_EQ(translation().selectedLanguage, language);
    }

private:
    std::filesystem::path previousShipped_;
};

TEST_F(MenuLanguage, SwitchingLanguageRetranslatesTheMenuAtOnceAndLeavesProjectNamesAlone) {
    Button* project = list().loadButtons.empty() ? nullptr : list().loadButtons.front();
    ASSERT_NE(project, nullptr);
    HoverOver(*project);
    user.PressKey(Key::Delete);  // the deletion dialog, naming the project
    ASSERT_TRUE(list().deleteConfirmation->ActiveSelf());
    ASSERT_EQ(menu().confirmProjectButton->text, "Create");
    // The credits, opened once (as their button does) and closed again.
    Node& creditsScreen = *engine().scene.Find("/Main Menu/Credits", true);
    // The frame lets the screen run while it is shown; hiding it again means that the switch has
    // to reach a label that is not active.
    creditsScreen.SetActive(true);
    user.Frame();
    creditsScreen.SetActive(false);

    ChooseLanguage("French");
    EXPECT_EQ(MenuLabel("New Project/New project").text, French().at("New_Project"));
    EXPECT_EQ(MenuLabel("Projects/The Delete key over a project removes it").text, French().at("Projects_Delete_Hint"));
    EXPECT_EQ(menu().confirmProjectButton->text, French().at("Create_Project"));
    EXPECT_EQ(MenuButton("Window/Quit").text, French().at("Quit"));
    EXPECT_EQ(menu().fullscreenToggle->text, French().at("Full_Screen"));
    EXPECT_EQ(menu().projectNameField->placeholder, French().at("Project_Name"));
    EXPECT_EQ(MenuButton("Delete Confirmation/Cancel").text, French().at("Cancel"));
    EXPECT_EQ(list().confirmText->text, FrenchSentence("Delete_Project_Description", {"Mon Projet"}));
    EXPECT_EQ(translation().langButton->text, "French");
    EXPECT_EQ(project->node().GetComponentInChildren<Label>()->text, "Mon Projet");

    // The credits' headers are translated, the names of what Chipsmith is built with are not.
    const std::string credits = MenuLabel("Credits/Credits Text").PlainText();
    // Header, line break and name are searched as one string, so the check fails if the header
    // stays English, if the name is translated, or if another line slips between them.
    EXPECT_NE(credits.find(French().at("Credits_Libraries") + "\nQt 6\n"), std::string::npos) << credits;
    EXPECT_NE(credits.find(French().at("Credits_Fonts") + "\nDejaVu"), std::string::npos) << credits;

    ChooseLanguage("English");
    EXPECT_NE(MenuLabel("Credits/Credits Text").PlainText().find("Libraries\nQt 6\n"), std::string::npos);
    EXPECT_EQ(menu().confirmProjectButton->text, "Create");
    EXPECT_EQ(MenuLabel("New Project/New project").text, "New project");
    EXPECT_EQ(list().confirmText->text,
              "Delete the project Mon Projet with all its chips? Their copies in the shared folder stay.");
}

// What the name field dropped and why a name was refused are said in the chosen language, and
// said again in the next one; the name itself is never translated.
TEST_F(MenuLanguage, WhatTheNameFieldDroppedAndWhyANameWasRefusedFollowTheLanguage) {
    ChooseLanguage("French");
    const Label& dropped = *menu().projectNameField->node().GetComponent<NameFieldFilter>()->messageLabel;
    // The slash is dropped and con stays in the field, which is why the refusal below quotes con
    // without it.
    TypeInto(*menu().projectNameField, "con/");
    EXPECT_EQ(dropped.text, FrenchSentence("Name_Dropped_Character", {"/"}));
    ChooseLanguage("English");
    EXPECT_EQ(dropped.text, "\u201C/\u201D is not allowed in a name");

    ClickOn(*menu().confirmProjectButton);
    EXPECT_EQ(menu().messageLabel->text, "\"con\" cannot be opened: \"con\" is the name of a device on some systems");
    ChooseLanguage("French");
    // The reason is a sentence inside a sentence: Name_Device is filled with con, and the result
    // becomes the second argument of Project_Cannot_Open. Both levels have to be translated again,
    // or an English reason would stand in a French frame.
    EXPECT_EQ(menu().messageLabel->text,
              FrenchSentence("Project_Cannot_Open", {"con", FrenchSentence("Name_Device", {"con"})}));
}

// The workspace with a packaged chip and a named circuit on it.
class WorkspaceLanguage : public WorkspaceFixture {
protected:
    Localisation& translation() { return *engine().scene.Find("Translation")->GetComponent<Localisation>(); }
    Node& UI(const std::string& path) { return *engine().scene.Find("/UI Manager/" + path, true); }
    template <typename T>
    T& Control(const std::string& path) {
        return *UI(path).GetComponent<T>();
    }
    void ChooseLanguage(const std::string& language) {
        for (size_t i = 0; i < translation().availableLanguages.size() && translation().selectedLanguage != language; ++i)
            ClickUI(*translation().langButton);
        ASSERT_EQ(translation().selectedLanguage, language);
    }
};

TEST_F(WorkspaceLanguage, SwitchingLanguageRetranslatesTheControlsDialogsAndSentencesButNoNames) {
    // CreateChip packs the first circuit as MA PUCE, and the second is built afterwards as the
    // open circuit, whose signal names and table are checked below.
    const NamedNot first = BuildNamedNot();
    ASSERT_NE(first.input, nullptr);
    CreateChip("MA PUCE");
    const NamedNot second = BuildNamedNot();
    ASSERT_NE(second.input, nullptr);
    ASSERT_NE(ChipButton("MA PUCE"), nullptr);

    // Two dialogs with sentences that name a chip, asked in English.
    auto* replace = engine().scene.FindObjectOfType<ReplaceQuestion>(true);
    replace->Ask("MA PUCE", {"ALU", "LATCH"});
    // The Delete key acts on the chip under the pointer, and the frame lets the interface notice
    // the move before the key arrives.
    platform.MovePointer(ChipButton("MA PUCE")->ScreenRect().Center());
    user.Frame();
    user.PressKey(Key::Delete);
    auto& chipDelete = *workbench().node().GetComponent<ChipDelete>();
    ASSERT_EQ(chipDelete.confirmText->text, "Delete MA PUCE?");
    Button& done = *createMenu().doneButton;
    ASSERT_EQ(done.text, "Done");
    // A table run on the workspace's circuit: its summary is a sentence with two numbers.
    auto* table = engine().scene.FindObjectOfType<TablePanel>(true);
    table->node().SetActive(true);
    user.Frame();
    // The circuit is an inverter with input A and output OUT. Row 0 1 agrees with it; row 1 1
    // expects 1 where it gives 0, so one row passes and one fails.
    table->editor->SetText("A OUT\n0 1\n1 1\n");
    user.Frame();
    table->Run();
    ASSERT_EQ(table->summary->text, "1 rows passed, 1 rows failed");

    ChooseLanguage("French");
    EXPECT_EQ(done.text, French().at("Done"));
    EXPECT_EQ(createMenu().chipNameField->placeholder, French().at("Chip_Name"));
    EXPECT_EQ(Control<Button>("Delete").text, French().at("Delete"));
    EXPECT_EQ(Control<Button>("Import").text, French().at("Import_Chip"));
    EXPECT_EQ(Control<Label>("Simulation Controls/Clock").text, French().at("Workspace_Clock"));
    EXPECT_EQ(Control<Toggle>("Simulation Controls/Debug").text, French().at("Workspace_Debug"));
    EXPECT_EQ(Control<Label>("Test Table/Test table").text, French().at("Table_Title"));
    EXPECT_EQ(Control<Toggle>("Pin Name Options/Names: hover").text, French().at("Names_Hover"));
    EXPECT_EQ(Control<Button>("Replace Question/Dialog/Rename").text, French().at("Workspace_Rename"));
    // The signal properties of the chip editor in use, copied from the template.
    ChipInterfaceEditor& inputs = *WorkbenchIn(engine().scene)->activeChipEditor->inputsEditor;
    EXPECT_EQ(inputs.deleteButton->text, French().at("Delete"));
    EXPECT_EQ(inputs.nameField->placeholder, French().at("Signal_Name"));
    EXPECT_EQ(inputs.pinType->options,
              (std::vector<std::string>{French().at("Pin_Type_Input"), French().at("Pin_Type_Output")}));

    EXPECT_EQ(chipDelete.confirmText->text, FrenchSentence("Delete_Description", {"MA PUCE"}));
    EXPECT_EQ(table->summary->text, FrenchSentence("Table_Summary", {"1", "1"}));
    // Four lines are expected: the sentence naming the chip, a second translated text, the
    // untranslated list of chips, and a closing translated text.
    EXPECT_EQ(replace->text->text, FrenchSentence("Replace_Exists", {"MA PUCE"}) + "\n" + French().at("Replace_Breaks") +
                                       "\nALU, LATCH\n" + French().at("Replace_Other_Name"));

    // Names are the user's: the chip bar, the signals and the project keep them.
    EXPECT_EQ(static_cast<Button*>(ChipButton("MA PUCE"))->text, "MA PUCE");
    EXPECT_EQ(static_cast<Button*>(ChipButton("NOT"))->text, "NOT");
    EXPECT_EQ(second.input->signalName, "A");
    EXPECT_EQ(second.output->signalName, "OUT");
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "Test");
    // A chip-bar button's tooltip: the captions translated, the pins' names as they are.
    EXPECT_EQ(ChipButton("AND")->tooltip, "Entrées : A, B\nSorties : OUT");
    EXPECT_EQ(Control<Button>("Delete").tooltip, French().at("Tip_Delete_Selected"));

    ChooseLanguage("English");
    EXPECT_EQ(ChipButton("AND")->tooltip, "Inputs: A, B\nOutputs: OUT");
    EXPECT_EQ(done.text, "Done");
    EXPECT_EQ(chipDelete.confirmText->text, "Delete MA PUCE?");
    EXPECT_EQ(table->summary->text, "1 rows passed, 1 rows failed");
}

// The undo buttons name their next step in the language chosen, also after a switch.
TEST_F(WorkspaceLanguage, TheUndoButtonsNameTheirStepInTheLanguageChosen) {
    ASSERT_NE(PlaceChip("AND", {0, 0}), nullptr);
    ASSERT_NE(PlaceChip("NOT", {2, 0}), nullptr);
    Button& undo = Control<Button>("Undo");
    Button& redo = Control<Button>("Redo");
    EXPECT_EQ(undo.tooltip, "Undo: place a chip");
    EXPECT_EQ(redo.tooltip, "Nothing to redo");
    ChooseLanguage("French");
    // The step's name is translated on its own and then filled into Undo_Step, so both texts have
    // to change.
    EXPECT_EQ(undo.tooltip, FillPlaceholders(French().at("Undo_Step"), {French().at("Step_Place_Chip")}));
    EXPECT_EQ(redo.tooltip, French().at("Redo_Nothing"));
    // Undoing the placement of NOT moves that step to the redo side while the language is French;
    // the next switch then has to change a tooltip that was first made in French.
    ClickUI(undo);
    EXPECT_EQ(redo.tooltip, FillPlaceholders(French().at("Redo_Step"), {French().at("Step_Place_Chip")}));
    ChooseLanguage("English");
    EXPECT_EQ(redo.tooltip, "Redo: place a chip");
}

// A pin without a name is called so in the language chosen.
TEST_F(WorkspaceLanguage, AnUnnamedPinIsNamedInTheLanguageChosen) {
    ASSERT_NE(AddInput(0), nullptr);
    user.Click(kEmptyPoint);
    ClickUI(Control<Toggle>("Pin Name Options/Names: interface"));
    // A frame runs first so that the displays can catch up with the last click or switch. Displays
    // that are not active are left out, so the single input added above is expected to give
    // exactly one entry.
    const auto shown = [&] {
        user.Frame();
        std::vector<std::string> texts;
        for (PinNameDisplay* d : engine().scene.FindObjectsOfType<PinNameDisplay>())
            if (d->node().ActiveInHierarchy()) texts.push_back(d->nameUI->text);
        return texts;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{"UNNAMED PIN"});
    ChooseLanguage("French");
    EXPECT_EQ(shown(), std::vector<std::string>{French().at("Unnamed_Pin")});
}

}  // namespace
}  // namespace chipsmith
