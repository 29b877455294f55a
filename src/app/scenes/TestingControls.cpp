/*
 * Builds two panels for checking the circuit, a test table editor and a timing view, and the
 * buttons that open them. A panel is made first and then the button that toggles it, since the
 * handler needs the panel's node. Each panel's component sits on the panel's own node, is given
 * pointers to its controls and is called by the buttons inside. Fixed texts carry translation
 * keys, while the labels created empty are handed to the component without one.
 */
#include "app/scenes/TestingControls.h"

#include "app/scenes/ControlBuilders.h"
#include "editor/testing/TablePanel.h"
#include "editor/testing/TimingView.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Sketch.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

constexpr int kPanelOrder = 15;  // over the bars and the chip bar, under the dialogs

Button* AddTranslatedButton(Node& parent, const std::string& text, const std::string& key, Vec2 anchor,
                            Vec2 position, Vec2 size, Color colour = kButton) {
    auto* button = AddButton(parent, text, anchor, position, size, colour);
    AddTextKey(*button, key);
    return button;
}

Label* AddTranslatedLabel(Node& parent, const std::string& text, const std::string& key, Vec2 anchor, Vec2 position,
                          Vec2 size, float fontSize) {
    auto* label = AddLabel(parent, text, anchor, position, size, fontSize);
    AddTextKey(*label, key);
    return label;
}

// A hidden panel and the button that shows and hides it.
Panel* AddPanel(Node& uiManager, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* panel = AddControl<Panel>(uiManager, name, anchor, position, size);
    panel->backgroundColor = kDialog;
    panel->sortingOrder = kPanelOrder;
    panel->node().SetActive(false);
    return panel;
}

void ToggleWith(Button& button, Node& panel) {
    // Reads the node's own flag at the moment of the click, so the toggle is right even if
    // something else closed the panel in between. The handler keeps a reference to the panel's
    // node, which must therefore live as long as the button can be clicked.
    button.onClick.Add(&panel, [&panel] { panel.SetActive(!panel.ActiveSelf()); });
}

Panel* BuildTablePanel(Node& uiManager, Workbench& workbench) {
    // Right of the middle, clear of the output bar, whose failing outputs it marks.
    Panel* panel = AddPanel(uiManager, "Test Table", {1, 0}, {-200, 112}, {440, 492});
    Node& node = panel->node();
    auto* tablePanel = node.AddComponent<TablePanel>();
    tablePanel->workbench = &workbench;
    // The workbench's table is read here once, so workbench.table has to hold its value before the
    // panel is built.
    tablePanel->table = workbench.table;

    AddTranslatedLabel(node, "Test table", "Table_Title", {0, 0}, {12, 6}, {300, 30}, 18)->align = TextAlign::Left;
    auto* editor = AddControl<TextArea>(node, "Table Text", {0.5f, 0}, {0, 40}, {416, 200});
    editor->backgroundColor = {0.96f, 0.96f, 0.97f, 1};
    editor->fontSize = 15;
    editor->placeholder = "A B OUT\n0 1 1";
    AddTooltip(*editor, "Tip_Table_Text", "The test table: the columns' names, then a row of values per line");
    tablePanel->editor = editor;
    Label* problem = AddLabel(node, "", {0, 0}, {12, 244}, {416, 24}, 14);
    problem->align = TextAlign::Left;
    problem->color = kRefusal;
    problem->richText = false;
    tablePanel->problem = problem;

    Button* run = AddTranslatedButton(node, "Run", "Table_Run", {0, 0}, {12, 272}, {140, kRow}, kConfirm);
    AddTooltip(*run, "Tip_Table_Run", "Run every row on a copy of the circuit");
    run->onClick.Add(tablePanel, [tablePanel] { tablePanel->Run(); });
    Button* fill = AddTranslatedButton(node, "Fill from circuit", "Table_Fill", {0, 0}, {162, 272}, {220, kRow});
    AddTooltip(*fill, "Tip_Table_Fill", "Write the circuit's truth table into the editor");
    // The "Replace Table" question further down belongs to this action: its buttons call
    // ConfirmFill and CancelFill.
    fill->onClick.Add(tablePanel, [tablePanel] { tablePanel->Fill(); });
    Label* summary = AddLabel(node, "", {0, 0}, {12, 322}, {416, 24}, 15);
    summary->align = TextAlign::Left;
    summary->richText = false;
    tablePanel->summary = summary;
    Label* results = AddLabel(node, "", {0, 0}, {12, 350}, {416, 136}, 13);
    results->align = TextAlign::Left;
    results->alignTop = true;
    results->raycastTarget = true;  // the wheel over it scrolls the rows
    tablePanel->results = results;

    // A child of the table panel, so it goes out of sight when the panel is closed. Its order is
    // one above the panel's, 16, which covers the editor and still stays under the dialogs at 20
    // and higher.
    Panel* confirm = AddControl<Panel>(node, "Replace Table", {0.5f, 0.5f}, {0, 0}, {400, 170});
    confirm->backgroundColor = {0.16f, 0.16f, 0.2f, 1};
    confirm->sortingOrder = kPanelOrder + 1;
    AddTranslatedLabel(confirm->node(), "Replace the table with the circuit's truth table?", "Table_Fill_Replace",
                       {0.5f, 0}, {0, 16}, {360, 70}, 17);
    Button* replace = AddTranslatedButton(confirm->node(), "Replace", "Table_Replace", {1, 1}, {-16, -16}, {170, kRow}, kDanger);
    AddTooltip(*replace, "Tip_Table_Replace", "Put the truth table in place of the table");
    replace->onClick.Add(tablePanel, [tablePanel] { tablePanel->ConfirmFill(); });
    Button* cancel = AddTranslatedButton(confirm->node(), "Cancel", "Cancel", {0, 1}, {16, -16}, {170, kRow});
    AddTooltip(*cancel, "Tip_Cancel", "Close this without doing anything");
    cancel->onClick.Add(tablePanel, [tablePanel] { tablePanel->CancelFill(); });
    confirm->node().SetActive(false);
    tablePanel->replaceConfirmation = &confirm->node();
    return panel;
}

Panel* BuildTimingView(Node& uiManager, Simulation& simulation) {
    // At the bottom, over the chip bar while it is open, so that the circuit stays in sight.
    Panel* panel = AddPanel(uiManager, "Timing View", {0.5f, 1}, {0, -4}, {1100, 224});
    Node& node = panel->node();
    auto* view = node.AddComponent<TimingView>();
    view->simulation = &simulation;
    // Worked out once, when the view is built: the save profile has to be chosen before this, and
    // a later change of profile does not move the folder.
    view->exportFolder = SaveSystem::CurrentSaveProfileDirectoryPath() / "Traces";

    // The controls of the top row follow each other with gaps of 8: this one ends at 248, the next
    // starts at 256, and so on to the export button, which ends at 1092 and leaves 8 of the
    // panel's 1100. Widening one means shifting those to its right.
    auto* choices = AddControl<Dropdown>(node, "Probe Choice", {0, 0}, {8, 8}, {240, kRow});
    choices->backgroundColor = kButton;
    AddTooltip(*choices, "Tip_Probe_Choice", "The input, output or wire to watch");
    view->choices = choices;
    Button* add = AddTranslatedButton(node, "Add probe", "Timing_Add", {0, 0}, {256, 8}, {140, kRow});
    AddTooltip(*add, "Tip_Probe_Add", "Add a trace of the chosen signal");
    add->onClick.Add(view, [view] { view->AddChosenProbe(); });
    Button* remove = AddTranslatedButton(node, "Remove probe", "Timing_Remove", {0, 0}, {404, 8}, {160, kRow});
    AddTooltip(*remove, "Tip_Probe_Remove", "Take the last trace off");
    remove->onClick.Add(view, [view] { view->RemoveLastProbe(); });
    auto* pause = AddControl<Toggle>(node, "Pause", {0, 0}, {572, 8}, {110, kRow});
    pause->text = "Pause";
    AddTextKey(*pause, "Timing_Pause");
    AddTooltip(*pause, "Tip_Timing_Pause", "Stop recording; the slider below scrolls through what was recorded");
    pause->onValueChanged.Add(view, [view](bool on) { view->SetPaused(on); });
    Button* zoomIn = AddTranslatedButton(node, "Zoom in", "Timing_Zoom_In", {0, 0}, {690, 8}, {120, kRow});
    AddTooltip(*zoomIn, "Tip_Timing_Zoom_In", "Fewer steps across the width");
    zoomIn->onClick.Add(view, [view] { view->Zoom(true); });
    Button* zoomOut = AddTranslatedButton(node, "Zoom out", "Timing_Zoom_Out", {0, 0}, {818, 8}, {120, kRow});
    AddTooltip(*zoomOut, "Tip_Timing_Zoom_Out", "More steps across the width");
    zoomOut->onClick.Add(view, [view] { view->Zoom(false); });
    Button* exportVcd = AddTranslatedButton(node, "Export VCD", "Timing_Export", {0, 0}, {946, 8}, {146, kRow});
    AddTooltip(*exportVcd, "Tip_Timing_Export", "Write the recorded steps to a VCD file in the project's Traces folder");
    exportVcd->onClick.Add(view, [view] { view->Export(); });

    // Below the row of controls come the plot, 58 to 180, the slider, 182 to 196, and one line of
    // text, 200 to 220, in a panel 224 high. The row starts at 8, so kRow must not exceed 50.
    auto* plot = AddControl<Sketch>(node, "Traces", {0, 0}, {8, 58}, {1084, 122});
    plot->backgroundColor = {0.05f, 0.05f, 0.07f, 1};
    view->plot = plot;
    auto* scroll = AddControl<Slider>(node, "Time Scroll", {0, 0}, {8, 182}, {1084, 14});
    // Set without notifying, so that giving the slider its starting value does not count as the
    // user scrolling.
    scroll->SetValueWithoutNotify(1);
    scroll->backgroundColor = kTrack;
    AddTooltip(*scroll, "Tip_Timing_Scroll", "Scroll through the recorded steps");
    view->scroll = scroll;
    Label* cursor = AddLabel(node, "", {0, 0}, {8, 200}, {640, 20}, 14);
    cursor->align = TextAlign::Left;
    cursor->richText = false;
    view->cursorText = cursor;
    Label* status = AddLabel(node, "", {0, 0}, {656, 200}, {436, 20}, 13);
    status->align = TextAlign::Left;
    status->richText = false;
    view->status = status;
    return panel;
}

}  // namespace

TestingControls BuildTestingControls(Node& uiManager, Workbench& workbench, Simulation& simulation) {
    TestingControls controls;
    Panel* table = BuildTablePanel(uiManager, workbench);
    // The buttons at the left edge step down by 52: Import at 60, Edit at 112, Tests at 164,
    // Timing at 216.
    Button* tableButton = AddTranslatedButton(uiManager, "Tests", "Table_Open", {0, 0}, {8, 164}, {108, kRow});
    AddTooltip(*tableButton, "Tip_Tests", "Write and run the test table of the circuit");
    ToggleWith(*tableButton, table->node());
    // The builder returns the Panel because ToggleWith needs its node; the component it added to
    // that same node is fetched back here for the caller.
    controls.tablePanel = table->node().GetComponent<TablePanel>();
    Panel* timing = BuildTimingView(uiManager, simulation);
    Button* timingButton = AddTranslatedButton(uiManager, "Timing", "Timing_Open", {0, 0}, {8, 216}, {108, kRow});
    AddTooltip(*timingButton, "Tip_Timing", "Watch inputs, outputs and wires over the steps");
    ToggleWith(*timingButton, timing->node());
    controls.timingView = timing->node().GetComponent<TimingView>();
    return controls;
}

}  // namespace chipsmith
