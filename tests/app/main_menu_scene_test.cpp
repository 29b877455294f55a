#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/MainMenuScene.h"
#include "editor/controls/NameFieldFilter.h"
#include "editor/localisation/Localisation.h"
#include "editor/menus/LoadProjectMenu.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "main_menu_support.h"
#include "platform/graphics/Camera.h"
#include "platform/services/FileLock.h"
#include "platform/services/Settings.h"
#include "platform/ui/Controls.h"
#include "support/HostileNames.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

class MainMenuScene : public MenuUserTest {
protected:
    MainMenu* menu = nullptr;
    LoadProjectMenu* list = nullptr;

    void OpenMenu() {
        RegisterEditorStandIn();
        engine().scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
        engine().scene.LoadSceneNow(kMainMenuSceneIndex);
        Node* root = engine().scene.Find("Main Menu");
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<MainMenu>();
        list = root->GetComponent<LoadProjectMenu>();
        user.Frame();
    }
    // The list's buttons that are shown, by their label.
    std::vector<std::string> ShownProjects() const {
        std::vector<std::string> names;
        // A button that is no longer needed stays in loadButtons but hidden, so the vector's size
        // can exceed the number of projects.
        for (Button* b : list->loadButtons)
            if (b->Visible()) names.push_back(b->node().GetComponentInChildren<Label>()->text);
        return names;
    }
    // Matches the name kept in ProjectButton and not the label, since a long label is cut with an
    // ellipsis. Gives null when nothing visible matches, so callers that dereference at once rely
    // on the project being listed.
    Button* ButtonFor(const std::string& shown) const {
        for (Button* b : list->loadButtons)
            if (b->Visible() && b->node().GetComponent<ProjectButton>()->name == shown) return b;
        return nullptr;
    }
    Button* DialogButton(const std::string& text) const {
        for (Button* b : list->deleteConfirmation->GetComponentsInChildren<Button>(true))
            if (b->text == text) return b;
        return nullptr;
    }
};

TEST_F(MainMenuScene, ConfirmStaysDisabledForABlankNameAndCreatesTheProjectTrimmed) {
    OpenMenu();
    TypeInto(*menu->projectNameField, "   ");
    EXPECT_FALSE(menu->confirmProjectButton->interactable);
    ClickOn(*menu->confirmProjectButton);
    EXPECT_TRUE(editorOpenedFor.empty());

    // Adder is typed with two spaces before and one after; both the name handed on and the folder
    // path must be without them.
    TypeInto(*menu->projectNameField, "  Adder ");
    EXPECT_TRUE(menu->confirmProjectButton->interactable);
    ClickOn(*menu->confirmProjectButton);
    ASSERT_EQ(editorOpenedFor, std::vector<std::string>{"Adder"});
    EXPECT_EQ(SaveSystem::CurrentSaveProfileDirectoryPath(), data.root / "SaveData" / "Adder");
}

TEST_F(MainMenuScene, ReturnInTheNameFieldCreatesTheProject) {
    OpenMenu();
    TypeInto(*menu->projectNameField, "ALU");
    user.PressKey(Key::Return);
    EXPECT_EQ(editorOpenedFor, std::vector<std::string>{"ALU"});
}

// Typed or pasted, what no name may hold never reaches the field, and the column says what was
// dropped until the field takes a character again; a whole name is left to the refusal.
TEST_F(MainMenuScene, TheNameFieldDropsWhatNoNameMayHoldAndSaysSo) {
    OpenMenu();
    const auto* filter = menu->projectNameField->node().GetComponent<NameFieldFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->messageLabel, nullptr);
    const Label& said = *filter->messageLabel;
    const Rect field = menu->projectNameField->ScreenRect();
    const Rect message = said.ScreenRect();
    // The message has to lie within the field's left and right edges, give or take one unit, and
    // start less than three field heights further on: for a field at y 100 and 30 high, between
    // 100 and 190.
    EXPECT_TRUE(message.x >= field.x - 1 && message.x + message.width <= field.x + field.width + 1 &&
                message.y > field.y && message.y < field.y + 3 * field.height)
        << "beside the field, in its column";

    TypeInto(*menu->projectNameField, "a/");
    EXPECT_EQ(menu->projectNameField->text(), "a");
    EXPECT_EQ(said.text, "\u201C/\u201D is not allowed in a name");
    EXPECT_TRUE(said.Visible());
    user.Type("bc");
    EXPECT_EQ(said.text, "") << "the next character taken clears it";
    // d and e are taken; the colon, asterisk and question mark are dropped. The message about the
    // colon is cleared by e, and of the last two, dropped one after the other, the later one stays
    // named.
    user.Type("d:e*?");
    EXPECT_EQ(menu->projectNameField->text(), "abcde");
    EXPECT_EQ(said.text, "\u201C?\u201D is not allowed in a name") << "the last dropped";

    // SetText fills the field to its limit, so that the typed y is the 65th character and is
    // dropped with the message about length.
    menu->projectNameField->SetText(std::string(64, 'x'));
    user.Type("y");
    EXPECT_EQ(menu->projectNameField->text(), std::string(64, 'x'));
    EXPECT_EQ(said.text, "A name holds at most 64 characters");

    // Emptied first, or the full field would drop the letters of the next name.
    menu->projectNameField->SetText("");
    TypeInto(*menu->projectNameField, "Global");
    EXPECT_EQ(said.text, "") << "a reserved name is not dropped as it is typed";
    ClickOn(*menu->confirmProjectButton);
    EXPECT_NE(menu->messageLabel->text.find("is the name of the shared folder"), std::string::npos)
        << menu->messageLabel->text;
    EXPECT_TRUE(editorOpenedFor.empty());
}

TEST_F(MainMenuScene, TheSharedFolderNameInAnyCaseAndPathNamesEmptyTheFieldAndStay) {
    OpenMenu();
    // Before stands for a project that is already active, and a refusal must leave it so. Making
    // it active creates no folder, which is why SaveData may not exist at the end.
    SaveSystem::SetActiveProject("Before");
    for (const std::string name : {"global", "GLOBAL", "Global", "gLoBaL", "  global  ", ".", "..", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        // The field drops a separator as it is typed: such a name comes only from elsewhere.
        if (name.find_first_of("/\\") == std::string::npos) {
            TypeInto(*menu->projectNameField, name);
        } else {
            menu->projectNameField->SetText(name);
            user.Frame();
        }
        ClickOn(*menu->confirmProjectButton);
        // The refusal empties the field, so the next name of the loop does not end up behind this
        // one.
        EXPECT_EQ(menu->projectNameField->text(), "");
        EXPECT_EQ(SaveSystem::GetNameOfProject(), "Before");
        EXPECT_EQ(engine().scene.ActiveSceneIndex(), kMainMenuSceneIndex);
    }
    EXPECT_TRUE(editorOpenedFor.empty());
    EXPECT_FALSE(fs::exists(data.root / "SaveData"));
}

TEST_F(MainMenuScene, EveryHostileProjectNameIsRefusedWithItsReasonShown) {
    OpenMenu();
    SaveSystem::SetActiveProject("Before");
    std::vector<std::string> opened;
    for (const HostileName& row : HostileNames()) {
        SCOPED_TRACE(row.name);
        // A reason left over from the previous row could otherwise match this one, or make an
        // accepted name look refused.
        menu->messageLabel->text.clear();
        menu->projectNameField->SetText(row.name);
        if (menu->projectNameField->text() != row.name) {  // the field itself keeps the name short
            EXPECT_EQ(menu->projectNameField->text().size(), static_cast<size_t>(menu->projectNameField->characterLimit));
            continue;
        }
        // Called directly: the confirm button is disabled for a blank name and would keep such a
        // row from reaching the check.
        menu->StartNewProject();
        // An empty reason marks a name that is allowed. It becomes the active project and is noted
        // for the folder check at the end; Before is then set again so that the next refusal can
        // be told apart.
        if (row.projectReason.empty()) {
            EXPECT_EQ(menu->messageLabel->text, "");
            EXPECT_EQ(SaveSystem::GetNameOfProject(), row.name);
            opened.push_back(row.name);
            SaveSystem::SetActiveProject("Before");
            continue;
        }
        EXPECT_NE(menu->messageLabel->text.find(row.projectReason), std::string::npos) << menu->messageLabel->text;
        EXPECT_EQ(SaveSystem::GetNameOfProject(), "Before");
    }
    SaveSystem::CloseProject();
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(SaveSystem::GetSaveNames(), opened) << "a refused name makes no folder";
}

TEST_F(MainMenuScene, AProjectOpenInAnotherWindowIsRefusedWithThatSaid) {
    data.MakeProject("ALU");
    // The project's folder is made first because the lock file lies in it. The lock stays in scope
    // to the end of the test, which plays the part of the other window.
    const FileLock otherWindow = FileLock::TryTake(data.root / "SaveData" / "ALU" / ".chipsmith.lock");
    ASSERT_TRUE(otherWindow.Held());
    OpenMenu();
    SaveSystem::SetActiveProject("Before");
    // A project can be reached by its list button and by typing its name; both ways have to meet
    // the lock and give the same reason.
    ClickOn(*ButtonFor("ALU"));
    EXPECT_EQ(menu->messageLabel->text, "\"ALU\" cannot be opened: ALU is open in another window");
    TypeInto(*menu->projectNameField, "ALU");
    ClickOn(*menu->confirmProjectButton);
    EXPECT_EQ(menu->messageLabel->text, "\"ALU\" cannot be opened: ALU is open in another window");
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "Before");
    EXPECT_TRUE(editorOpenedFor.empty());
}

TEST_F(MainMenuScene, ListsEveryProjectButNotTheSharedFolderEachOpeningItsOwnProject) {
    data.MakeProject("A");
    data.MakeProject("B");
    data.MakeProject("Global");
    OpenMenu();
    EXPECT_EQ(ShownProjects(), (std::vector<std::string>{"A", "B"}));

    // Shown a second time: still one button per project, each with one click action.
    menu->node().SetActive(false);
    menu->node().SetActive(true);
    user.Frame();
    ASSERT_EQ(list->loadButtons.size(), 2u);
    EXPECT_EQ(ShownProjects(), (std::vector<std::string>{"A", "B"}));
    // If each showing added another action, one click would open the project twice.
    for (Button* b : list->loadButtons) EXPECT_EQ(b->onClick.Count(), 1u);

    ClickOn(*ButtonFor("B"));
    EXPECT_EQ(editorOpenedFor, std::vector<std::string>{"B"});
}

// About and Credits open over the menu from their buttons and close with their Close button or
// Escape. About links to what the editor is built with.
TEST_F(MainMenuScene, AboutAndCreditsOpenFromTheirButtonsAndCloseWithCloseOrEscape) {
    OpenMenu();
    Node* about = engine().scene.Find("/Main Menu/About", true);
    Node* credits = engine().scene.Find("/Main Menu/Credits", true);
    ASSERT_TRUE(about && credits);
    auto opener = [&](const char* name) -> Button& {
        return *engine().scene.Find(std::string("/Main Menu/New Project/") + name)->GetComponent<Button>();
    };
    EXPECT_FALSE(about->ActiveSelf());
    EXPECT_FALSE(credits->ActiveSelf());

    ClickOn(opener("About"));
    ASSERT_TRUE(about->ActiveSelf());
    const Label& links = *about->Find("Links")->GetComponent<Label>();
    std::vector<std::string> addresses;
    for (const TextLink& link : links.Links()) addresses.push_back(link.id);
    EXPECT_EQ(addresses, (std::vector<std::string>{"https://www.qt.io", "https://json.nlohmann.me",
                                                   "https://dejavu-fonts.github.io"}));
    EXPECT_EQ(links.PlainText(), "Qt  \u00B7  JSON for Modern C++  \u00B7  DejaVu");
    user.PressKey(Key::Escape);
    EXPECT_FALSE(about->ActiveSelf());

    ClickOn(opener("About"));
    ClickOn(opener("Credits"));  // covered by About: nothing
    EXPECT_FALSE(credits->ActiveSelf());
    ClickOn(*about->Find("Close")->GetComponent<Button>());
    EXPECT_FALSE(about->ActiveSelf());
    ClickOn(opener("Credits"));
    ASSERT_TRUE(credits->ActiveSelf());
    user.Frame();
    const std::string shown = credits->Find("Credits Text")->GetComponent<Label>()->PlainText();
    EXPECT_NE(shown.find("Libraries\nQt 6\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Fonts\nDejaVu"), std::string::npos) << shown;
    ClickOn(*credits->Find("Close")->GetComponent<Button>());
    EXPECT_FALSE(credits->ActiveSelf());
}

// A long project name shrinks in its field so that it stays whole; a short one keeps the size.
TEST_F(MainMenuScene, ALongNameShrinksInTheProjectNameField) {
    OpenMenu();
    TextField& field = *menu->projectNameField;
    const float normal = field.fontSize;
    TypeInto(field, "Adder");
    user.Frame();
    EXPECT_EQ(field.fontSize, normal);
    // This continues the name already typed and makes 46 characters, below the limit of 64, so
    // what is tested is the shrinking and not the dropping.
    user.Type(" of sixty-four bits with carry look-ahead");
    user.Frame();
    EXPECT_LT(field.fontSize, normal);
    EXPECT_LE(engine().textMetrics().Measure(field.text(), field.fontSize).x, field.size.x);
}

// The menu shows the stored theme colour from its first frame, before any visit to the workspace.
TEST_F(MainMenuScene, ShowsTheStoredThemeColourFromTheStart) {
    // The three channels are stored under their own keys before the scene loads, since the colour
    // has to be there from the start.
    engine().settings().SetFloat("r", 0.3f);
    engine().settings().SetFloat("g", 0.1f);
    engine().settings().SetFloat("b", 0.45f);
    OpenMenu();
    ASSERT_NE(engine().graphics.MainCamera(), nullptr);
    const Color shown = engine().graphics.MainCamera()->backgroundColor;
    EXPECT_FLOAT_EQ(shown.r, 0.3f);
    EXPECT_FLOAT_EQ(shown.g, 0.1f);
    EXPECT_FLOAT_EQ(shown.b, 0.45f);
}

// A name longer than its button is cut to fit with "…", the whole name in the button's tooltip;
// the button still opens that project. A name that fits is shown whole, without a tooltip.
TEST_F(MainMenuScene, ALongProjectNameIsElidedToItsButtonWithTheWholeNameInATooltip) {
    // These are 69 characters, more than the name field takes, so the project is made as a folder
    // directly. The list still has to open it.
    const std::string longName = "A very long project name that goes on " + std::string(20, 'x') + " to the end";
    data.MakeProject(longName);
    data.MakeProject("Short");
    OpenMenu();
    Button* button = ButtonFor(longName);
    ASSERT_NE(button, nullptr);
    const Label& label = *button->node().GetComponentInChildren<Label>();
    ASSERT_TRUE(label.text.ends_with("\u2026")) << label.text;
    // The ellipsis takes three bytes in UTF-8, so removing three leaves the part of the name that
    // is shown; it has to be the beginning of the whole name.
    EXPECT_TRUE(longName.starts_with(label.text.substr(0, label.text.size() - 3))) << label.text;
    EXPECT_LE(label.PreferredSize().x, label.size.x);
    // More than 10 bytes means at least 8 of the name beside the 3 of the ellipsis, so a label cut
    // to almost nothing fails.
    EXPECT_GT(label.text.size(), 10u) << "as much of the name as fits";
    EXPECT_EQ(button->tooltip, longName);

    const Button* shortButton = ButtonFor("Short");
    ASSERT_NE(shortButton, nullptr);
    EXPECT_EQ(shortButton->node().GetComponentInChildren<Label>()->text, "Short");
    EXPECT_EQ(shortButton->tooltip, "");

    ClickOn(*button);
    EXPECT_EQ(editorOpenedFor, std::vector<std::string>{longName});
}

TEST_F(MainMenuScene, AFolderNamedWithSpacesIsShownTrimmedButOpenedAndDeletedAsItIs) {
    const fs::path folder = data.MakeProject(" Spaced ");
    OpenMenu();
    // The lookup uses the trimmed name, but the folder on disk has a space at both ends: deleting
    // Spaced instead would leave it behind.
    ASSERT_NE(ButtonFor("Spaced"), nullptr);
    HoverOver(*ButtonFor("Spaced"));
    user.PressKey(Key::Delete);
    ClickOn(*DialogButton("Delete"));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(MainMenuScene, DeletingAProjectAsksFirstNamingItAndKeepsTheSharedCopies) {
    const fs::path a = data.MakeProject("A");
    const fs::path b = data.MakeProject("B");
    const fs::path global = data.MakeProject("Global");
    OpenMenu();

    // Delete with the pointer elsewhere does nothing.
    user.MoveTo(user.ToWorld({5, 5}));
    user.PressKey(Key::Delete);
    EXPECT_FALSE(list->deleteConfirmation->ActiveSelf());

    HoverOver(*ButtonFor("A"));
    user.PressKey(Key::Delete);
    ASSERT_TRUE(list->deleteConfirmation->ActiveSelf());
    // The space after A makes sure that the whole name is matched and not the start of a longer
    // one.
    EXPECT_NE(list->confirmText->text.find("project A "), std::string::npos) << list->confirmText->text;
    EXPECT_TRUE(fs::exists(a)) << "nothing is deleted before the confirmation";

    ClickOn(*DialogButton("Cancel"));
    EXPECT_FALSE(list->deleteConfirmation->ActiveSelf());
    EXPECT_TRUE(fs::exists(a));

    HoverOver(*ButtonFor("A"));
    user.PressKey(Key::Delete);
    ClickOn(*DialogButton("Delete"));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b / "CHIP.txt"));
    EXPECT_TRUE(fs::exists(global / "CHIP.txt"));
    EXPECT_FALSE(list->deleteConfirmation->ActiveSelf());
    // The list follows at once; the spare button is hidden.
    EXPECT_EQ(ShownProjects(), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(editorOpenedFor.empty());
}

TEST_F(MainMenuScene, TheSharedFolderInAnyCaseIsNeitherListedNorDeletedFromTheList) {
    data.MakeProject("A");
    const fs::path global = data.MakeProject("Global");
    const fs::path lower = data.MakeProject("global");
    OpenMenu();
    EXPECT_EQ(ShownProjects(), (std::vector<std::string>{"A"}));
    // Delete over the only button deletes A, never a shared copy.
    HoverOver(*ButtonFor("A"));
    user.PressKey(Key::Delete);
    ClickOn(*DialogButton("Delete"));
    EXPECT_TRUE(fs::exists(global / "CHIP.txt"));
    EXPECT_TRUE(fs::exists(lower / "CHIP.txt"));
    EXPECT_TRUE(ShownProjects().empty());
}

TEST_F(MainMenuScene, WindowButtonsSetSixteenByNineSizesAndTheToggleSwitchesFullScreen) {
    OpenMenu();
    platform.screen.SetResolutions({{1280, 720}, {1920, 1080}});
    for (int width : MainMenuWindowWidths()) {
        // The button's text is put together like 1440 x 810, with the height as nine sixteenths of
        // the width: 1440 / 16 * 9 = 810.
        const std::string text = std::to_string(width) + " x " + std::to_string(MainMenu::Height16x9(width));
        Button* button = nullptr;
        for (Button* b : menu->node().GetComponentsInChildren<Button>())
            if (b->text == text) button = b;
        ASSERT_NE(button, nullptr) << text;
        ClickOn(*button);
        EXPECT_EQ(platform.screen.Width(), width);
        EXPECT_EQ(platform.screen.Height(), MainMenu::Height16x9(width));
    }
    ClickOn(*menu->fullscreenToggle);
    EXPECT_TRUE(platform.screen.FullScreen());
    EXPECT_EQ(platform.screen.Width(), 1920);
    EXPECT_EQ(platform.screen.Height(), 1080);
    // Leaving full screen restores the window size set last. The loop ended with 1440 wide, so a
    // new last entry in MainMenuWindowWidths changes the numbers expected here.
    ClickOn(*menu->fullscreenToggle);
    EXPECT_FALSE(platform.screen.FullScreen());
    EXPECT_EQ(platform.screen.Width(), 1440);
    EXPECT_EQ(platform.screen.Height(), 810);
}

TEST_F(MainMenuScene, QuitEndsTheApplication) {
    OpenMenu();
    Button* quit = nullptr;
    for (Button* b : menu->node().GetComponentsInChildren<Button>())
        if (b->text == "Quit") quit = b;
    ASSERT_NE(quit, nullptr);
    ClickOn(*quit);
    EXPECT_TRUE(platform.screen.QuitRequested());
}

TEST_F(MainMenuScene, TheMenuSpeaksTheStoredLanguageAndTheLanguageButtonStepsToTheNext) {
    const fs::path previousData = AppPaths::DataPath();
    // The path to the translations and the stored language have to be set before OpenMenu, as the
    // menu is expected to start in that language.
    AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    platform.settings.SetString("selectedLanguage", "French");
    OpenMenu();
    auto* translation = engine().scene.Find("Translation")->GetComponent<Localisation>();
    ASSERT_EQ(translation->selectedLanguage, "French");
    EXPECT_EQ(menu->confirmProjectButton->text, translation->GetText("Create_Project"));
    // The line above would also hold if GetText gave the English text, so this one rules that out.
    EXPECT_NE(menu->confirmProjectButton->text, "Create");
    Button* language = translation->langButton.get();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->text, "French");

    ClickOn(*language);
    // German follows French in the order of languages, and the new choice is stored at the click
    // rather than when the menu closes.
    EXPECT_EQ(language->text, "German");
    EXPECT_EQ(platform.settings.GetString("selectedLanguage"), "German");
    AppPaths::SetDataPath(previousData);
}

}  // namespace
}  // namespace chipsmith
