/*
 * Builds two hidden dialogs over the main menu and the buttons that open them. AddScreen makes the
 * common shell with title and Close button, BuildAbout and BuildCredits fill it, and AddOpener
 * puts a button in the given column that activates the dialog's node. Opening and closing only
 * switch that node on and off, so the contents are built once.
 */
#include "app/scenes/MainMenuInfo.h"

#include <string>

#include "app/scenes/ControlBuilders.h"
#include "editor/menus/AboutEditor.h"
#include "editor/menus/CreditManager.h"
#include "editor/menus/MenuCloser.h"
#include "editor/menus/OpenHyperlinks.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

// The width matches three columns of 300 with two gaps of 40 between them: 980.
constexpr Vec2 kScreenSize{980, 480};  // over the menu's three columns
constexpr float kTextWidth = 640;
constexpr Color kLinkColour{0.45f, 0.7f, 1, 1};

// A dialog over the menu with a title and a Close button; hidden until its button opens it.
Node& AddScreen(Node& menuNode, const std::string& name, const std::string& titleKey) {
    auto* screen = AddControl<Panel>(menuNode, name, {0.5f, 0.5f}, {0, 0}, kScreenSize);
    screen->backgroundColor = kDialog;
    screen->sortingOrder = 20;  // over the columns and the deletion dialog
    Node& node = screen->node();
    node.SetActive(false);
    // The name is used both for the dialog's node and as the title's default text.
    AddTextKey(*AddLabel(node, name, {0.5f, 0}, {0, 20}, {kTextWidth, 36}, 26), titleKey);
    // The closer sits on the dialog's own node, so it is active only while that dialog is shown.
    auto* methods = node.AddComponent<MenuCloser>();
    Button* close = AddButton(node, "Close", {0.5f, 1}, {0, -20}, {200, kRow});
    AddTextKey(*close, "Close");
    AddTooltip(*close, "Tip_Close", "Back to the main menu (Escape)");
    close->onClick.Add(methods, [methods] { methods->Close(); });
    return node;
}

void BuildAbout(Node& screen) {
    Label* text = AddLabel(screen, "About Text", {0.5f, 0}, {0, 80}, {kTextWidth, 150}, 17);
    text->richText = false;
    text->wordWrap = true;
    AddTextKey(*text, "About_Text");
    AddTextKey(*AddLabel(screen, "Built With", {0.5f, 0}, {0, 236}, {kTextWidth, 28}, 17), "About_Built_With");

    // Written with a named colour; the editor turns it into the label's rich text.
    Label* source = AddLabel(screen, "Links Source", {0.5f, 0}, {0, 0}, {0, 0});
    // This label only holds the markup. It stays inactive so that the raw text with its colour
    // names never shows.
    source->node().SetActive(false);
    source->text =
        "<color=link><link=\"https://www.qt.io\">Qt</link></color>  \u00B7  "
        "<color=link><link=\"https://json.nlohmann.me\">JSON for Modern C++</link></color>  \u00B7  "
        "<color=link><link=\"https://dejavu-fonts.github.io\">DejaVu</link></color>";
    Label* links = AddLabel(screen, "Links", {0.5f, 0}, {0, 270}, {kTextWidth, 32}, 17);
    links->raycastTarget = true;  // a click on a link opens it
    auto* editor = source->node().AddComponent<AboutEditor>();
    editor->source = source;
    editor->target = links;
    // Gives the name "link" used in the markup its real colour; a name added to the markup needs
    // an entry here.
    editor->cols = {{"link", kLinkColour}};
    // Called directly, once source, target and colours are set, because the editor's node is
    // inactive and the visible label must have its text from the start.
    editor->Apply();
    links->node().AddComponent<OpenHyperlinks>()->pTextLabel = links;
}

void BuildCredits(Node& screen) {
    Label* text = AddLabel(screen, "Credits Text", {0.5f, 0}, {0, 70}, {kTextWidth, 260}, 16);
    // The lines start at the top of the 260 high box, whatever number of them there is.
    text->alignTop = true;
    auto* credits = text->node().AddComponent<CreditManager>();
    credits->creditsTextUI = text;
    // Each entry is a header, its lines and the header's translation key.
    credits->credits = {
        {"Libraries", {"Qt 6", "JSON for Modern C++ (Niels Lohmann)", "GoogleTest", "Google Benchmark"}, "Credits_Libraries"},
        {"Fonts", {"DejaVu"}, "Credits_Fonts"},
    };
}

// Adds a button at the column's foot that shows the given screen. The column must carry a
// UIElement, whose width is read without a null check; fromBottom counts upwards from the lower
// edge, hence the minus sign.
void AddOpener(Node& column, const std::string& name, const std::string& tipId, const std::string& tip,
               float fromBottom, Node& screen) {
    const float width = column.GetComponent<UIElement>()->size.x - 32;
    Button* open = AddButton(column, name, {0.5f, 1}, {0, -fromBottom}, {width, kRow});
    AddTextKey(*open, name);
    AddTooltip(*open, tipId, tip);
    // Captures a pointer to the screen's node, which outlives this call, and not the local
    // reference.
    open->onClick.Add(&screen, [shown = &screen] { shown->SetActive(true); });
}

}  // namespace

void BuildAboutAndCredits(Node& menuNode, Node& buttonColumn) {
    Node& about = AddScreen(menuNode, "About", "About");
    BuildAbout(about);
    Node& credits = AddScreen(menuNode, "Credits", "Credits");
    BuildCredits(credits);
    // Credits is lowest, 16 above the edge; About stands at 16 + 44 + 8 = 68, one button and a gap
    // higher.
    AddOpener(buttonColumn, "Credits", "Tip_Credits", "Who and what Chipsmith is built with", 16, credits);
    AddOpener(buttonColumn, "About", "Tip_About", "What Chipsmith is", 16 + kRow + 8, about);
}

}  // namespace chipsmith
