/*
 * Assembles the main menu: camera, theme, translation and a menu of three columns for a new
 * project, the stored projects and the window settings, with a deletion dialog over them. The
 * Build functions create the controls and hand them to MainMenu, LoadProjectMenu and Localisation,
 * whose methods the buttons call. The root nodes are filled while inactive and switched on in a
 * fixed order: the translation goes before the About and Credits screens, and the menu goes last.
 */
#include "app/scenes/MainMenuScene.h"

#include <string>

#include "app/scenes/ControlBuilders.h"
#include "app/scenes/MainMenuInfo.h"
#include "app/scenes/SceneStyle.h"
#include "editor/controls/ChromeTemplates.h"
#include "editor/controls/NameFieldFilter.h"
#include "editor/controls/TextResizing.h"
#include "editor/controls/ThemeColor.h"
#include "editor/localisation/Localisation.h"
#include "editor/menus/LoadProjectMenu.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

// The columns are centred at -340, 0 and 340, which leaves 40 between them and makes the whole 980
// wide.
constexpr float kColumn = 300;
// The message under the columns hangs on this too: its centre is at 480 / 2 + 28 = 268, so its top
// edge lies 12 below them.
constexpr float kColumnHeight = 480;

// The column; About and Credits go at its foot.
Node& BuildNewProject(Node& menuNode, MainMenu& menu) {
    auto* column = AddControl<Panel>(menuNode, "New Project", {0.5f, 0.5f}, {-kColumn - 40, 0}, {kColumn, kColumnHeight});
    column->backgroundColor = kPanel;
    AddTextKey(*AddLabel(column->node(), "New project", {0.5f, 0}, {0, 16}, {kColumn - 32, 32}, 22), "New_Project");
    auto* field = AddControl<TextField>(column->node(), "Project Name", {0.5f, 0}, {0, 64}, {kColumn - 32, kRow});
    field->placeholder = "Project name";
    AddTextKey(*field, "Project_Name");
    AddTooltip(*field, "Tip_Project_Name", "The new project's name");
    field->backgroundColor = Color::White();
    // A long name shrinks to stay whole in the field.
    auto* resizing = field->node().AddComponent<TextResizing>();
    // Both limits are taken from the field's own font size, so a new size has to be set on the
    // field before these lines.
    resizing->maxSize = static_cast<int>(field->fontSize);
    resizing->fullSize = field->fontSize;
    auto* confirm = AddButton(column->node(), "Create", {0.5f, 0}, {0, 120}, {kColumn - 32, kRow}, kConfirm);
    AddTextKey(*confirm, "Create_Project");
    AddTooltip(*confirm, "Tip_Create_Project", "Create the project and open it");
    confirm->onClick.Add(&menu, [m = &menu] { m->StartNewProject(); });
    // Under the button: what the field dropped of what was typed (the name rule's length and
    // characters).
    auto* dropped = AddLabel(column->node(), "", {0.5f, 0}, {0, 120 + kRow + 8}, {kColumn - 32, 24}, 14);
    dropped->richText = false;
    dropped->color = kRefusal;
    // The filter goes on the field's own node and reports into the label below the button, which
    // starts empty.
    field->node().AddComponent<NameFieldFilter>()->messageLabel = dropped;
    menu.projectNameField = field;
    menu.confirmProjectButton = confirm;
    // Returned so that the About and Credits buttons can be added later, when the translation is
    // loaded.
    return column->node();
}

// Builds the scrolling list and one inactive template button, and hands both to the list
// component. No project is listed here.
void BuildProjectList(Node& menuNode, LoadProjectMenu& list) {
    auto* column = AddControl<Panel>(menuNode, "Projects", {0.5f, 0.5f}, {0, 0}, {kColumn, kColumnHeight});
    column->backgroundColor = kPanel;
    AddTextKey(*AddLabel(column->node(), "Projects", {0.5f, 0}, {0, 16}, {kColumn - 32, 32}, 22), "Projects");
    // The list ends at 64 + 348 = 412. The hint's box starts at 480 - 12 - 36 = 432, so a higher
    // list would soon run into it.
    auto* scroll = AddControl<ScrollView>(column->node(), "Project List", {0.5f, 0}, {0, 64}, {kColumn - 32, 348});
    Node* content = scroll->node().AddChild("Content");
    scroll->content = content;
    AddTextKey(*AddLabel(column->node(), "The Delete key over a project removes it", {0.5f, 1}, {0, -12},
                         {kColumn - 32, 36}, 13),
               "Projects_Delete_Hint");

    // The template stays inactive; the list makes its buttons from it.
    Node* templateNode = content->AddChild("Project Button");
    templateNode->SetActive(false);
    auto* button = templateNode->AddComponent<Button>();
    // As wide as the scroll view around it. AddControl is not used for this button, so its anchor,
    // pivot and position keep their defaults.
    button->size = {kColumn - 32, kRow};
    button->backgroundColor = kButton;
    // Made after the list around them is enabled, the buttons must still lie on top of it.
    button->sortingOrder = 1;
    templateNode->AddComponent<ProjectButton>();
    auto* label = AddControl<Label>(*templateNode, "Text", {0.5f, 0.5f}, {0, 0}, {kColumn - 48, kRow});
    label->color = Color::Black();
    label->fontSize = 18;

    // The list needs all three: what to copy, where to put the copies and the view that scrolls
    // them.
    list.buttonTemplate = button;
    list.scrollHolder = content;
    list.scrollView = scroll;
}

// Stacks the size buttons, the full screen switch and the language button from the top down, with
// y as the running position, and pins Quit to the foot.
void BuildWindowControls(Node& menuNode, MainMenu& menu, Localisation& translation) {
    auto* column = AddControl<Panel>(menuNode, "Window", {0.5f, 0.5f}, {kColumn + 40, 0}, {kColumn, kColumnHeight});
    column->backgroundColor = kPanel;
    AddTextKey(*AddLabel(column->node(), "Window size", {0.5f, 0}, {0, 16}, {kColumn - 32, 32}, 22), "Window_Size");
    float y = 64;
    // Each width takes 52, so four of them move y from 64 to 272. The language button then ends at
    // 404 and Quit starts at 420: a fifth width would make them overlap unless the column grows.
    for (int width : MainMenuWindowWidths()) {
        const std::string text = std::to_string(width) + " x " + std::to_string(MainMenu::Height16x9(width));
        Button* size = AddButton(column->node(), text, {0.5f, 0}, {0, y}, {kColumn - 32, kRow});
        AddTooltip(*size, "Tip_Window_Size", "Give the window this size");
        // The width is captured by value, as the loop variable is gone by the time of the click.
        size->onClick.Add(&menu, [m = &menu, width] { m->SetResolution16x9(width); });
        y += kRow + 8;
    }
    // The extra 8 sets the switch apart from the size buttons; the step of kRow + 16 below
    // includes it.
    auto* toggle = AddControl<Toggle>(column->node(), "Full Screen", {0.5f, 0}, {0, y + 8}, {kColumn - 32, kRow});
    toggle->text = "Full screen";
    AddTextKey(*toggle, "Full_Screen");
    AddTooltip(*toggle, "Tip_Full_Screen", "Fill the whole screen");
    toggle->backgroundColor = kTrack;
    menu.fullscreenToggle = toggle;
    y += kRow + 16;
    AddTextKey(*AddLabel(column->node(), "Language", {0.5f, 0}, {0, y}, {kColumn - 32, 24}, 16), "Language");
    Button* language = AddButton(column->node(), "Language Button", {0.5f, 0}, {0, y + 28}, {kColumn - 32, kRow});
    // Only a first caption: the language is loaded when the translation's node is activated, and
    // the button is named again then. That is why langButton must be set before.
    language->text = translation.selectedLanguage;
    AddTooltip(*language, "Tip_Language", "Switch to the next language");
    language->onClick.Add(&translation, [t = &translation] { t->ChangeLanguage(); });
    translation.langButton = language;
    Button* quit = AddButton(column->node(), "Quit", {0.5f, 1}, {0, -16}, {kColumn - 32, kRow}, kDanger);
    AddTextKey(*quit, "Quit");
    AddTooltip(*quit, "Tip_Quit", "Close Chipsmith");
    quit->onClick.Add(&menu, [m = &menu] { m->Quit(); });
}

// Builds the hidden question shown before a project is deleted. Its buttons only call
// DeleteConfirmed and CancelDelete on the list, which gets the dialog's node and text label to
// work with.
void BuildDeleteConfirmation(Node& menuNode, LoadProjectMenu& list) {
    auto* dialog = AddControl<Panel>(menuNode, "Delete Confirmation", {0.5f, 0.5f}, {0, 0}, {520, 220});
    dialog->backgroundColor = kDialog;
    dialog->sortingOrder = 10;  // over the lists, and it takes the pointer while shown
    dialog->node().SetActive(false);
    // Left empty here; the label is handed to the list as confirmText.
    auto* text = AddLabel(dialog->node(), "", {0.5f, 0}, {0, 20}, {480, 110}, 18);
    // Anchored at the lower right, with Cancel at the lower left. In a dialog 520 wide, two
    // buttons of 200 with margins of 20 stay 80 apart, which helps against a wrong click.
    Button* remove = AddButton(dialog->node(), "Delete", {1, 1}, {-20, -20}, {200, kRow}, kDanger);
    AddTextKey(*remove, "Delete");
    AddTooltip(*remove, "Tip_Delete_Project", "Delete the project and all its chips; their shared copies stay");
    remove->onClick.Add(&list, [l = &list] { l->DeleteConfirmed(); });
    Button* cancel = AddButton(dialog->node(), "Cancel", {0, 1}, {20, -20}, {200, kRow});
    AddTextKey(*cancel, "Cancel");
    AddTooltip(*cancel, "Tip_Cancel", "Close this without doing anything");
    cancel->onClick.Add(&list, [l = &list] { l->CancelDelete(); });
    list.deleteConfirmation = &dialog->node();
    list.confirmText = text;
}

}  // namespace

const std::vector<int>& MainMenuWindowWidths() {
    // Built once, on the first call, so the returned reference stays valid. The order is that of
    // the buttons in the window column.
    static const std::vector<int> widths{1280, 1366, 1600, 1920};
    return widths;
}

void BuildMainMenuScene(Scene& scene) {
    Node* cameraNode = scene.CreateRoot("Main Camera");
    // Inactive while it is being filled, like the other roots below, so the components start only
    // once their fields are set.
    cameraNode->SetActive(false);
    cameraNode->tag = "MainCamera";
    cameraNode->SetLocalPosition({0, 0, -10});
    cameraNode->AddComponent<Camera>()->backgroundColor = scene_style::kBackground;

    // The stored theme from the first frame, as the workspace shows it.
    Node* themeNode = scene.CreateRoot("Theme");
    themeNode->SetActive(false);
    themeNode->AddComponent<ThemeColor>()->color = ChromeTemplates::kStartingThemeColor;

    // The translations, kept across scenes; an earlier one gives way to this one.
    Node* translationNode = scene.CreateRoot("Translation");
    translationNode->SetActive(false);
    auto* translation = translationNode->AddComponent<Localisation>();

    // Filled while inactive, so no hook runs on half-set fields.
    Node* menuNode = scene.CreateRoot("Main Menu");
    menuNode->SetActive(false);
    auto* menu = menuNode->AddComponent<MainMenu>();
    auto* list = menuNode->AddComponent<LoadProjectMenu>();
    AddLabel(*menuNode, "Chipsmith", {0.5f, 0}, {0, 24}, {600, 60}, 40)->bold = true;
    // Kept for the end of this function, where the last two buttons are added to this column.
    Node& newProjectColumn = BuildNewProject(*menuNode, *menu);
    BuildProjectList(*menuNode, *list);
    BuildWindowControls(*menuNode, *menu, *translation);
    BuildDeleteConfirmation(*menuNode, *list);
    // Below the columns, as wide as they are: why a project did not open.
    menu->messageLabel = AddLabel(*menuNode, "", {0.5f, 0.5f}, {0, kColumnHeight / 2 + 28}, {3 * kColumn + 80, 32}, 16);
    menu->messageLabel->richText = false;  // it quotes names as typed
    menu->messageLabel->color = kRefusal;

    // From here the order matters. The menu is still inactive, so nothing in it starts before the
    // theme and the translation are there.
    cameraNode->SetActive(true);
    themeNode->SetActive(true);
    translationNode->SetActive(true);  // loads the chosen language and names it on its button
    // Needs the loaded translation, because the headers of the credits are translated while they
    // are built.
    BuildAboutAndCredits(*menuNode, newProjectColumn);
    // Run once the whole menu tree exists, About and Credits included, and before it is shown, so
    // that the first frame already has the chosen language.
    translation->ApplyTexts(*menuNode);
    menuNode->SetActive(true);
}

}  // namespace chipsmith
