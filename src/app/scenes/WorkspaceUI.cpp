/*
 * Builds the workspace's main interface under one "UI Manager" root: the Create menu, the chip
 * bar, the edit and menu buttons and the simulation strip. BuildWorkspaceUI calls the builders in
 * turn and links their components to the workbench and to one another, while button and slider
 * callbacks pass input straight to the simulation or the workbench. The root is returned inactive
 * with pointers to its main parts, so the caller can add more controls and must wake it after the
 * workbench, which the chip bar listens to.
 */
#include "app/scenes/WorkspaceUI.h"

#include <string>

#include "app/scenes/ControlBuilders.h"
#include "app/scenes/FitScreenWidth.h"
#include "editor/bars/InterfaceEditorTemplates.h"
#include "editor/chips/ClockSpeedController.h"
#include "editor/chips/Simulation.h"
#include "editor/controls/ButtonText.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/controls/CustomButton.h"
#include "editor/controls/DeleteSelectedChipsButton.h"
#include "editor/controls/NameFieldFilter.h"
#include "editor/controls/TextResizing.h"
#include "editor/controls/UndoControls.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/workspace/Workbench.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

// Sets the range first, so the starting value meets the final limits, and sets that value
// silently, so showing it doesn't count as a change by the user.
Slider* AddSlider(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, float width, float min,
                  float max, float value) {
    auto* slider = AddControl<Slider>(parent, name, anchor, position, {width, kRow});
    slider->minValue = min;
    slider->maxValue = max;
    slider->SetValueWithoutNotify(value);
    slider->backgroundColor = kTrack;
    return slider;
}

// The component and the Create button sit on the outer node and the dialog on a child, so closing
// the dialog leaves the button that opens it in place.
CreateMenu* BuildCreateMenu(Node& uiManager) {
    Node* node = uiManager.AddChild("Create Menu");
    auto* menu = node->AddComponent<CreateMenu>();
    menu->suggestedColours = SuggestedChipColours();
    menu->menuOpenButton = AddButton(*node, "Create", {1, 0}, {-8, 8}, {120, kRow}, kConfirm);
    AddTextKey(*menu->menuOpenButton, "Workspace_Create");
    AddTooltip(*menu->menuOpenButton, "Tip_Create", "Package the circuit as a new chip: name it, colour it, press Done");

    Node* holder = node->AddChild("Menu");
    auto* panel = holder->AddComponent<Panel>();
    // Offsets below are fitted to this height: the refusal label spans 266 to 290, and the 52-high
    // buttons start at 360 - 16 - 52 = 292.
    panel->size = {440, 360};
    panel->backgroundColor = kPanel;
    panel->sortingOrder = 20;
    menu->menuHolder = holder;
    AddTextKey(*AddLabel(*holder, "Create Chip", {0.5f, 0}, {0, 8}, {420, 36}, 22), "Workspace_Create_Title");
    menu->chipNameField = AddControl<TextField>(*holder, "Name", {0.5f, 0}, {0, 52}, {400, 52});
    menu->chipNameField->placeholder = "Chip name";
    AddTextKey(*menu->chipNameField, "Chip_Name");
    menu->chipNameField->fontSize = 24;
    AddTooltip(*menu->chipNameField, "Tip_Chip_Name", "The new chip's name, shown on its button and on the chip");
    auto* resizing = menu->chipNameField->node().AddComponent<TextResizing>();  // a long name stays whole
    // Both sizes equal the field's fontSize above; change the three together.
    resizing->maxSize = 24;
    resizing->fullSize = 24;
    const char* sliderNames[] = {"Hue", "Saturation", "Value"};
    const char* sliderTipIds[] = {"Tip_Hue", "Tip_Saturation", "Tip_Value"};
    const char* sliderTips[] = {"The chip's colour", "How vivid the chip's colour is", "How bright the chip's colour is"};
    // Translation keys, apart from the node names because "Value" has a key of its own here. All
    // five arrays run in the order hue, saturation, value.
    const char* sliderKeys[] = {"Hue", "Saturation", "Workspace_Value"};
    Linked<Slider*>* sliders[] = {&menu->hueSlider, &menu->saturationSlider, &menu->valueSlider};
    for (int i = 0; i < 3; ++i) {
        // The last row ends at 132 + 3 * kRow and the refusal label starts at 266, so a kRow of 45
        // or more would make them overlap.
        const float y = 116 + i * (kRow + 8);
        Label* name = AddLabel(*holder, sliderNames[i], {0, 0}, {20, y}, {100, kRow});
        name->align = TextAlign::Left;
        AddTextKey(*name, sliderKeys[i]);
        *sliders[i] = AddSlider(*holder, sliderNames[i], {1, 0}, {-20, y}, 290, 0, 1, 0.5f);
        // The first star reaches the menu's link, filled just above, and the second the slider it
        // holds.
        AddTooltip(**sliders[i], sliderTipIds[i], sliderTips[i]);
    }
    // Empty until there is something to refuse. The name filter writes to this label too, so both
    // kinds of message share one place.
    menu->problemLabel = AddLabel(*holder, "", {0.5f, 0}, {0, 266}, {400, 24}, 14);
    menu->problemLabel->color = kRefusal;
    menu->problemLabel->richText = false;
    // The name rule's length and characters, each drop said where the refusals are.
    menu->chipNameField->node().AddComponent<NameFieldFilter>()->messageLabel = menu->problemLabel;
    menu->doneButton = AddButton(*holder, "Done", {1, 1}, {-20, -16}, {150, 52}, kConfirm);
    menu->cancelButton = AddButton(*holder, "Cancel", {0, 1}, {20, -16}, {150, 52});
    AddTextKey(*menu->doneButton, "Done");
    AddTooltip(*menu->doneButton, "Tip_Done", "Save the circuit as a chip and add it to the chip bar");
    AddTextKey(*menu->cancelButton, "Cancel");
    AddTooltip(*menu->cancelButton, "Tip_Cancel", "Close this without doing anything");
    // The menu never hides itself: the scene closes it after Done and on Cancel.
    menu->doneButton->onClick.Add(holder, [holder] { holder->SetActive(false); });
    menu->cancelButton->onClick.Add(holder, [holder] { holder->SetActive(false); });
    // Hidden last, once its contents are in place; the menu starts closed.
    holder->SetActive(false);
    return menu;
}

ChipBarUI* BuildChipBar(Node& uiManager) {
    Node* node = uiManager.AddChild("Chip Bar");
    auto* chipBar = node->AddComponent<ChipBarUI>();
    // Chips with these names get no button. BuildWorkspaceScene adds the empty name of the
    // workspace file to the list.
    chipBar->hideList = {"SIGNAL IN", "SIGNAL OUT"};
    chipBar->buttonWidthPadding = 28;

    // 1600 is a starting width, which FitScreenWidth then governs. The 64 height holds the 52-high
    // scroll view with 6 above and 6 below.
    auto* bar = AddControl<Panel>(*node, "Bar", {0.5f, 1}, {0, 0}, {1600, 64});
    Node* barNode = &bar->node();
    bar->backgroundColor = kPanel;
    barNode->AddComponent<FitScreenWidth>();
    chipBar->bar = bar;

    auto* scroll = AddControl<ScrollView>(*barNode, "Scroll", {0.5f, 0}, {0, 6}, {1584, 52});
    scroll->horizontal = true;
    scroll->vertical = false;
    // The margin matches the starting widths, 1600 - 1584 = 16, which leaves 8 at either end of
    // the bar.
    scroll->node().AddComponent<FitScreenWidth>()->margin = 16;
    Node* content = scroll->node().AddChild("Buttons");
    // The scroll view moves this node and the chip bar puts its buttons in it, so both must point
    // at the same one.
    scroll->content = content;
    chipBar->scrollView = scroll;
    chipBar->buttonHolder = content;

    auto* scrollBar = AddSlider(*node, "Scroll Bar", {0.5f, 1}, {0, 0}, 1600, 0, 1, 0);
    // Replaces the kRow height that AddSlider gives, for a thin strip along the bottom edge.
    scrollBar->size.y = 16;
    AddTooltip(*scrollBar, "Tip_Chip_Bar_Scroll", "Scroll the chip bar (or use the wheel, or drag the bar)");
    scrollBar->node().AddComponent<FitScreenWidth>();
    scrollBar->node().SetActive(false);
    chipBar->horizontalScroll = scrollBar;

    // The pattern for the bar's buttons, kept inactive. BuildWorkspaceScene still sets the chip
    // deleter on its ButtonText, which has to happen before the bar wakes and copies it.
    Node* templateNode = node->AddChild("Chip Button");
    auto* button = templateNode->AddComponent<Button>();
    // The height equals the scroll view's 52, so a button fills it from top to bottom.
    button->size = {60, 52};
    button->fontSize = 18;
    button->backgroundColor = kButton;
    button->sortingOrder = 1;  // above the bar and its scrolling view, whichever was enabled later
    templateNode->AddComponent<CustomButton>()->button = button;
    // The Delete key over a chip's button asks to delete the chip.
    auto* text = templateNode->AddComponent<ButtonText>();
    text->button = button;
    text->normalCol = Color::Black();
    text->highlightedCol = {0.1f, 0.35f, 0.8f, 1};
    templateNode->SetActive(false);
    chipBar->buttonTemplate = templateNode->GetComponent<CustomButton>();
    return chipBar;
}

void BuildSimulationControls(Node& uiManager, Simulation& simulation) {
    // Starts at 140, clear of the Menu button, which ends at 8 + 120 = 128. Offsets inside are set
    // by hand: the last button ends at 720 + 130 = 850, so another control needs a wider panel.
    auto* panel = AddControl<Panel>(uiManager, "Simulation Controls", {0, 0}, {140, 4}, {860, kRow + 8});
    Node* node = &panel->node();
    panel->backgroundColor = kPanel;

    AddTextKey(*AddLabel(*node, "Clock", {0, 0.5f}, {8, 0}, {60, kRow}), "Workspace_Clock");
    // Starts from the simulation's own value, so the slider agrees with it from the outset. The
    // lower limit is above zero, so the shortest cycle still takes 0.05 seconds.
    Slider* clock = AddSlider(*node, "Clock Speed", {0, 0.5f}, {70, 0}, 160, 0.05f, 2.0f, simulation.clockCycleDuration);
    AddTooltip(*clock, "Tip_Clock_Speed", "Seconds per cycle of the clock chips");
    auto* controller = clock->node().AddComponent<ClockSpeedController>();
    controller->slider = clock;
    controller->simulation = &simulation;

    AddTextKey(*AddLabel(*node, "Step", {0, 0.5f}, {240, 0}, {60, kRow}), "Workspace_Step");
    // Zero is allowed here, meaning no minimum wait between steps. The value is a time, so moving
    // the slider up slows the signals down.
    Slider* speed = AddSlider(*node, "Signal Speed", {0, 0.5f}, {300, 0}, 160, 0.0f, 0.5f, simulation.minStepTime);
    AddTooltip(*speed, "Tip_Signal_Speed", "Seconds between simulation steps: slower shows signals travel");
    // This and the callbacks below hold a reference to the simulation, which must still exist
    // whenever one of them runs.
    speed->onValueChanged.Add(&simulation, [&simulation](float v) { simulation.SetSignalSpeed(v); });

    auto* debug = AddControl<Toggle>(*node, "Debug", {0, 0.5f}, {470, 0}, {110, kRow});
    debug->text = "Debug";
    AddTextKey(*debug, "Workspace_Debug");
    AddTooltip(*debug, "Tip_Debug", "Hold the simulation: Step and Cycle move it on by hand");
    debug->onValueChanged.Add(&simulation, [&simulation](bool on) { simulation.SetDebugMode(on); });
    Button* step = AddButton(*node, "Step", {0, 0.5f}, {590, 0}, {120, kRow});
    AddTextKey(*step, "Debug_Step");
    AddTooltip(*step, "Tip_Debug_Step", "One simulation step, in debug mode");
    // Step and Cycle are passed on without a look at the Debug toggle, so what a press does
    // outside debug mode is up to the simulation.
    step->onClick.Add(&simulation, [&simulation] { simulation.DebugStep(); });
    Button* cycle = AddButton(*node, "Cycle", {0, 0.5f}, {720, 0}, {130, kRow});
    AddTextKey(*cycle, "Workspace_Cycle");
    AddTooltip(*cycle, "Tip_Debug_Cycle", "One clock cycle, in debug mode");
    cycle->onClick.Add(&simulation, [&simulation] { simulation.DebugClockCycle(); });
}

}  // namespace

// Nine hues from red round to pink, then a near grey, all opaque. The list is built anew on each
// call, so a caller may change its copy.
std::vector<Color> SuggestedChipColours() {
    return {
        {0.95f, 0.36f, 0.33f, 1}, {0.98f, 0.62f, 0.22f, 1}, {0.96f, 0.84f, 0.26f, 1}, {0.45f, 0.8f, 0.36f, 1},
        {0.2f, 0.7f, 0.62f, 1},   {0.27f, 0.6f, 0.92f, 1},  {0.45f, 0.42f, 0.9f, 1},  {0.75f, 0.4f, 0.85f, 1},
        {0.93f, 0.45f, 0.7f, 1},  {0.55f, 0.56f, 0.6f, 1},
    };
}

WorkspaceUI BuildWorkspaceUI(Scene& scene, Simulation& simulation, Workbench& workbench) {
    WorkspaceUI ui;
    ui.uiManager = scene.CreateRoot("UI Manager");
    // Inactive before anything is added, so no component wakes while its links are still being
    // set.
    ui.uiManager->SetActive(false);
    ui.createMenu = BuildCreateMenu(*ui.uiManager);
    ui.createMenu->workbench = &workbench;
    ui.chipBar = BuildChipBar(*ui.uiManager);
    ui.chipBar->workbench = &workbench;
    // The menu has to be built before the bar for this link to have something to point at.
    ui.chipBar->createMenu = ui.createMenu;

    // Directly left of Create, which takes 8 to 128 from the right edge: 128 + 8 = 136.
    auto* remove = AddButton(*ui.uiManager, "Delete", {1, 0}, {-136, 8}, {120, kRow}, kDanger);
    remove->node().AddComponent<DeleteSelectedChipsButton>()->workbench = &workbench;
    AddTextKey(*remove, "Delete");
    AddTooltip(*remove, "Tip_Delete_Selected", "Delete the selected chips (Delete key)");

    auto* undoControls = ui.uiManager->AddChild("Undo Controls")->AddComponent<UndoControls>();
    // Left of the theme button, above the chip bar.
    Button* undo = AddButton(*ui.uiManager, "Undo", {1, 1}, {-244, -kAboveChipBar}, {110, kRow});
    AddTextKey(*undo, "Workspace_Undo");
    // The tooltips name the next step; the undo controls keep them translated.
    undo->tooltip = "Nothing to undo";
    // Counted from the right edge, Theme takes 8 to 118, so Redo starts at 126 and Undo at 126 +
    // 110 + 8 = 244. A new width for one of them moves its neighbours.
    Button* redo = AddButton(*ui.uiManager, "Redo", {1, 1}, {-126, -kAboveChipBar}, {110, kRow});
    AddTextKey(*redo, "Workspace_Redo");
    redo->tooltip = "Nothing to redo";
    undoControls->undoButton = undo;
    undoControls->redoButton = redo;
    undoControls->workbench = &workbench;

    Button* menu = AddButton(*ui.uiManager, "Menu", {0, 0}, {8, 8}, {120, kRow});
    AddTextKey(*menu, "Workspace_Menu");
    AddTooltip(*menu, "Tip_Menu", "Back to the main menu; the workspace is saved");
    menu->onClick.Add(&workbench, [&workbench] { workbench.LoadMainMenu(); });
    BuildSimulationControls(*ui.uiManager, simulation);
    // Created here but placed later: BuildWorkspaceChrome sets the row's position and sizes and
    // adds its tooltips.
    ui.pinNameOptions = InterfaceEditorTemplates::BuildPinNameOptions(*ui.uiManager);
    return ui;
}

}  // namespace chipsmith
