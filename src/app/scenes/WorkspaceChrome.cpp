/*
 * Builds the workspace's theme panel, work-area panel, on-screen log, pin-name display and Done
 * button fill, and ties them to objects that other builders made. BuildWorkspaceChrome is the way
 * in: it creates the theme first, because the theme's sliders are written into it, then adds the
 * parts whose targets were given. The panels share a pattern: a button flips a panel that starts
 * hidden, and links to its sliders are stored in a component. Roots are left inactive, so the
 * caller can finish the wiring before it wakes them.
 */
#include "app/scenes/WorkspaceChrome.h"

#include <iterator>
#include <string>

#include "app/scenes/ControlBuilders.h"
#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/InterfaceEditorTemplates.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/controls/ChromeTemplates.h"
#include "editor/controls/DebugConsole.h"
#include "editor/controls/DebugConsoleToggle.h"
#include "editor/controls/FillAnimation.h"
#include "editor/controls/ThemeColor.h"
#include "editor/controls/WorkAreaControl.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ComponentEditBounds.h"
#include "editor/workspace/WorkArea.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

constexpr float kToggleWidth = 170;
// WorkspaceScene puts the language button at 268 + kRow + 8. One more row and gap gives this
// value, so the two must move together.
constexpr float kWorkAreaTop = 268 + 2 * (kRow + 8);  // under the help and the language switch

// The material of the node's own renderer or, failing that, of the first one below it.
std::shared_ptr<Material> SharedMaterialOf(Node& node) {
    // The result is null when no renderer is found, and the theme's field then holds null.
    auto* renderer = node.GetComponentInChildren<MeshRenderer>(true);
    return renderer ? renderer->sharedMaterial() : nullptr;
}

// The theme's materials are those of the editor template, so every chip editor copied from it
// shares them; the two bars are made to share one.
void TakeThemeMaterials(ThemeColor& theme, const ChromeTargets& targets) {
    // Set before the early return, so the chip outline is themed even when there is no editor
    // template.
    theme.chipPackage = targets.chipBodyOutline;
    ChipEditor* editor = targets.editorTemplate;
    if (!editor) return;
    if (editor->chipInteraction && editor->chipInteraction->chipArea) {
        Node& area = editor->chipInteraction->chipArea->node();
        theme.chipEditBackground = SharedMaterialOf(area);
        if (auto* bounds = area.GetComponent<ComponentEditBounds>()) theme.chipEditBounds = bounds->material;
    }
    // Both bars are needed here; if either is missing, ioBar is left as it was.
    if (editor->inputsEditor && editor->outputsEditor) {
        theme.ioBar = SharedMaterialOf(editor->inputsEditor->node());
        // The inputs bar's material wins. The outputs bar is looked up on its own node alone, not
        // below it, and its renderer is pointed at that same material.
        if (auto* renderer = editor->outputsEditor->node().GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(theme.ioBar);
    }
}

// The "Theme" button above the chip bar's right end, and the panel it opens above it: a slider
// for each of red, green and blue, then Reset and Save.
Node* BuildThemeControls(Node& uiManager, ThemeColor& theme) {
    Button* open = AddButton(uiManager, "Theme", {1, 1}, {-8, -kAboveChipBar}, {110, kRow});
    AddTextKey(*open, "Workspace_Theme");
    AddTooltip(*open, "Tip_Theme", "The colour of the work area and its bars");
    // The bottom offset clears the button's row and an 8 gap. The height is four rows with their
    // gaps, three sliders and one row of buttons, plus a closing 8.
    auto* panel = AddControl<Panel>(uiManager, "Theme Panel", {1, 1}, {-8, -(kAboveChipBar + kRow + 8)},
                                    {320, 4 * (kRow + 8) + 8});
    Node* panelNode = &panel->node();
    panel->backgroundColor = kPanel;
    // Above the chip bar's buttons, which use order 1, and level with the Create menu's panel.
    panel->sortingOrder = 20;

    const char* names[] = {"Red", "Green", "Blue"};
    const char* tipIds[] = {"Tip_Theme_Red", "Tip_Theme_Green", "Tip_Theme_Blue"};
    const char* tips[] = {"The red of the theme colour", "The green of the theme colour", "The blue of the theme colour"};
    // Addresses of the theme's own links, so the loop can fill them. The order must match the
    // names and tips above, or a slider would drive another channel than its label says.
    Ref<Slider>* sliders[] = {&theme.rSlider, &theme.gSlider, &theme.bSlider};
    for (int i = 0; i < 3; ++i) {
        const float y = 8 + static_cast<float>(i) * (kRow + 8);
        Label* name = AddLabel(*panelNode, names[i], {0, 0}, {12, y}, {70, kRow});
        name->align = TextAlign::Left;
        AddTextKey(*name, names[i]);
        auto* slider = AddControl<Slider>(*panelNode, names[i], {1, 0}, {-12, y}, {220, kRow});
        slider->backgroundColor = kTrack;
        AddTooltip(*slider, tipIds[i], tips[i]);
        *sliders[i] = slider;
    }
    // The callbacks below keep this pointer, so the theme has to exist whenever Reset or Save is
    // pressed.
    ThemeColor* target = &theme;
    Button* reset = AddButton(*panelNode, "Reset", {0, 1}, {12, -8}, {140, kRow});
    AddTextKey(*reset, "Reset");
    AddTooltip(*reset, "Tip_Theme_Reset", "Back to the default colour");
    reset->onClick.Add(target, [target] { target->Reset(); });
    Button* save = AddButton(*panelNode, "Save", {1, 1}, {-12, -8}, {140, kRow}, kConfirm);
    AddTextKey(*save, "Workspace_Save");
    AddTooltip(*save, "Tip_Theme_Save", "Keep this colour for the next visits");
    save->onClick.Add(target, [target] { target->SaveColor(); });
    // Flips the panel's own flag. The panel is hidden once it is filled, so the first press opens
    // it.
    open->onClick.Add(panelNode, [panelNode] { panelNode->SetActive(!panelNode->ActiveSelf()); });
    panelNode->SetActive(false);
    return panelNode;
}

// The four mode toggles side by side above the chip bar's left end, each tall enough for a finger.
void LayOutPinNameToggles(ChipEditorOptions& options) {
    // Without a panel the whole layout is skipped, the tooltips included.
    auto* panel = options.node().GetComponent<Panel>();
    if (!panel) return;
    const auto count = static_cast<float>(options.pinDisplayToggles.size());
    panel->anchor = panel->pivot = {0, 1};
    panel->position = {8, -kAboveChipBar};
    // Four toggles need 4 * (170 + 4) + 4 = 700: a gap of 4 before the first and after each one.
    // Their left edges fall at 4, 178, 352 and 526.
    panel->size = {count * (kToggleWidth + 4) + 4, kRow};
    // In the order of the modes: Alt + hover, hover, interface, all pins.
    const char* tipIds[] = {"Tip_Pin_Names_Alt", "Tip_Pin_Names_Hover", "Tip_Pin_Names_Interface", "Tip_Pin_Names_All"};
    const char* tips[] = {"A pin's name while Alt is held over it", "A pin's name while the pointer is over it",
                          "The names of the inputs and outputs, always", "The names of every pin, always"};
    float x = 4;
    size_t index = 0;
    for (Toggle* toggle : options.pinDisplayToggles) {
        // The index moves on before the null check, so a missing toggle doesn't shift the later
        // tooltips to the wrong mode. x stays put in that case, and the row closes up.
        const size_t mode = index++;
        if (!toggle) continue;
        // A toggle beyond the four known modes is still placed, but without a tooltip.
        if (mode < std::size(tips)) AddTooltip(*toggle, tipIds[mode], tips[mode]);
        toggle->anchor = toggle->pivot = {0, 0.5f};
        toggle->position = {x, 0};
        // Centred on the panel's height and 8 shorter than it, which leaves 4 above and 4 below.
        toggle->size = {kToggleWidth, kRow - 8};
        toggle->fontSize = 14;
        x += kToggleWidth + 4;
    }
}

// The "Work area" button, and the panel it opens beside it: a slider each for the width and
// the height, as factors of the window's size.
Node* BuildWorkAreaControls(Node& uiManager, Workbench* workbench) {
    Button* open = AddButton(uiManager, "Work area", {0, 0}, {8, kWorkAreaTop}, {108, kRow});
    AddTextKey(*open, "Workspace_Work_Area");
    AddTooltip(*open, "Tip_Work_Area", "The size of the work area, up to 20 times the window's");
    // The left edge is 8 + 108 + 8 = 124, the button's offset, its width and a gap, so the open
    // panel doesn't cover its button.
    auto* panel = AddControl<Panel>(uiManager, "Work Area Panel", {0, 0}, {124, kWorkAreaTop}, {420, 2 * (kRow + 8) + 8});
    Node* panelNode = &panel->node();
    panel->backgroundColor = kPanel;
    panel->sortingOrder = 20;
    // Hidden before WorkAreaControl is added, so the control wakes with its workbench, sliders and
    // labels already linked.
    panelNode->SetActive(false);
    auto* control = panelNode->AddComponent<WorkAreaControl>();
    control->workbench = workbench;

    const char* names[] = {"Width", "Height"};
    const char* keys[] = {"Work_Area_Width", "Work_Area_Height"};
    const char* tipIds[] = {"Tip_Work_Area_Width", "Tip_Work_Area_Height"};
    const char* tips[] = {"The work area's width, in window widths", "The work area's height, in window heights"};
    // Pointers to the control's links, filled in the loop. Width comes first in all of these
    // arrays, and a new row has to be added to each of them.
    Linked<Slider*>* sliders[] = {&control->widthSlider, &control->heightSlider};
    Linked<Label*>* values[] = {&control->widthValue, &control->heightValue};
    for (int i = 0; i < 2; ++i) {
        const float y = 8 + static_cast<float>(i) * (kRow + 8);
        Label* name = AddLabel(*panelNode, names[i], {0, 0}, {12, y}, {90, kRow});
        name->align = TextAlign::Left;
        AddTextKey(*name, keys[i]);
        auto* slider = AddControl<Slider>(*panelNode, names[i], {0, 0}, {106, y}, {230, kRow});
        slider->backgroundColor = kTrack;
        slider->minValue = 1;
        // The button's tooltip states this limit in words, so a new limit needs new text there and
        // in its translations.
        slider->maxValue = WorkArea::kMaxFactor;
        // A factor of 1 is the window's own size and matches the "1×" label below. Setting it
        // silently keeps the building of the panel from counting as a resize.
        slider->SetValueWithoutNotify(1);
        AddTooltip(*slider, tipIds[i], tips[i]);
        *sliders[i] = slider;
        Label* value = AddLabel(*panelNode, "1×", {1, 0}, {-12, y}, {60, kRow});
        value->align = TextAlign::Right;
        value->richText = false;
        *values[i] = value;
    }
    open->onClick.Add(panelNode, [panelNode] { panelNode->SetActive(!panelNode->ActiveSelf()); });
    return panelNode;
}

// Builds the log hidden and returns its component; F12 shows and hides the node.
DebugConsole* BuildDebugConsole(Node& uiManager) {
    Node* node = uiManager.AddChild("Debug Console");
    node->SetActive(false);
    auto* label = node->AddComponent<Label>();
    label->backgroundColor = {0, 0, 0, 0.75f};
    label->color = {0.85f, 1, 0.85f, 1};
    label->alignTop = true;  // newest line first, at the top
    label->wordWrap = true;  // a long line breaks rather than shrink the whole log to fit
    auto* console = node->AddComponent<DebugConsole>();
    console->emptyText = TranslatedSentence("Log_Empty", "Nothing has been logged yet.");
    // The toggle sits on the interface's root, not on the log's node: that node is inactive while
    // hidden and could not watch for the key that shows it.
    auto* toggle = uiManager.AddComponent<DebugConsoleToggle>();
    toggle->console = node;
    toggle->toggleKey = Key::F12;
    return console;
}

// Returns null, and changes nothing, unless the menu has both its Done button and the button that
// opens it.
FillAnimation* BuildDoneFill(CreateMenu& menu) {
    if (!menu.doneButton || !menu.menuOpenButton) return nullptr;
    auto fill = ChromeTemplates::MakeFillMaterial();
    // The button is green already: a light sweep shows on it where a green one would not.
    fill->color = {1, 1, 1, 0.4f};
    // The button and the controller hold the same material, so what the controller changes in it
    // shows on the button.
    menu.doneButton->material = fill;
    auto* controller = menu.doneButton->node().AddComponent<FillAnimation>();
    controller->mat = fill;
    // Pointer down, not click: the sweep starts while the button is held, before the click closes
    // the menu. The fill is cleared when the menu is next opened, ready for another press.
    menu.doneButton->onPointerDown.Add(controller, [controller] { controller->FillOn(); });
    menu.menuOpenButton->onClick.Add(controller, [controller] { controller->FillOff(); });
    return controller;
}

}  // namespace

// A missing target leaves its fields in the result null. BuildWorkspaceScene uses pinNames
// unchecked, so it has to pass `templates`.
WorkspaceChrome BuildWorkspaceChrome(Scene& scene, const ChromeTargets& targets) {
    WorkspaceChrome chrome;
    chrome.themeRoot = scene.CreateRoot("Theme");
    chrome.themeRoot->SetActive(false);
    chrome.theme = chrome.themeRoot->AddComponent<ThemeColor>();
    chrome.theme->color = ChromeTemplates::kStartingThemeColor;
    TakeThemeMaterials(*chrome.theme, targets);

    if (targets.uiManager) {
        chrome.themePanel = BuildThemeControls(*targets.uiManager, *chrome.theme);
        chrome.console = BuildDebugConsole(*targets.uiManager);
        chrome.workAreaPanel = BuildWorkAreaControls(*targets.uiManager, targets.workbench);
    }
    if (targets.pinNameOptions) LayOutPinNameToggles(*targets.pinNameOptions);
    if (targets.templates) {
        chrome.pinNameRoot = scene.CreateRoot("Pin Names");
        chrome.pinNameRoot->SetActive(false);
        chrome.pinNames = InterfaceEditorTemplates::BuildPinNameDisplay(*chrome.pinNameRoot, *targets.templates);
        // The display's chipEditor isn't set here: the caller sets it once the first editor
        // exists, and before it activates pinNameRoot.
        chrome.pinNames->editorDisplayOptions = targets.pinNameOptions;
    }
    if (targets.createMenu) chrome.doneFill = BuildDoneFill(*targets.createMenu);
    return chrome;
}

}  // namespace chipsmith
