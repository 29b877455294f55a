/*
 * Sets up chip import and chip deletion and connects them to their controls. Both components sit
 * on the workbench's node, while the buttons and dialogs that drive them hang under the interface
 * root, so the click handlers reach across by captured pointers. Each component is given the node
 * of its confirmation dialog, which starts hidden, and the label that holds its sentence. The
 * buttons in a dialog call the component back with the user's answer.
 */
#include "app/scenes/SharingControls.h"

#include <string>

#include "app/scenes/ControlBuilders.h"
#include "editor/projects/ChipDelete.h"
#include "editor/projects/ChipImporter.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

constexpr int kDialogOrder = 20;  // over the bars, the chip bar and the create-chip menu

// A button whose text has the translation key `key`.
Button* AddTranslatedButton(Node& parent, const std::string& text, const std::string& key, Vec2 anchor,
                            Vec2 position, Vec2 size, Color colour = kButton) {
    auto* button = AddButton(parent, text, anchor, position, size, colour);
    AddTextKey(*button, key);
    return button;
}

// A centred, hidden dialog with its sentence at the top.
Panel* AddDialog(Node& parent, const std::string& name, Vec2 size, Label*& text) {
    Node* node = parent.AddChild(name);
    auto* panel = node->AddComponent<Panel>();
    panel->size = size;
    panel->backgroundColor = kDialog;
    panel->sortingOrder = kDialogOrder;
    node->SetActive(false);
    // The sentence fills what the buttons leave, with margins of 20 at the top and sides. The 60
    // is that top margin, a gap of 20 and 20 below the buttons, so callers place their buttons 20
    // above the bottom edge. In a dialog 240 high the text ends at 200 - kRow and the buttons
    // start at 220 - kRow.
    text = AddControl<Label>(*node, "Text", {0.5f, 0}, {0, 20}, {size.x - 40, size.y - kRow - 60});
    text->fontSize = 18;
    return panel;
}

}  // namespace

SharingControls BuildSharingControls(Node& uiManager, Node& workbenchNode, Workbench& workbench) {
    SharingControls controls;

    auto* importer = workbenchNode.AddComponent<ChipImporter>();
    importer->workbench = &workbench;
    Button* importButton = AddTranslatedButton(uiManager, "Import", "Import_Chip", {0, 0}, {8, 60}, {108, kRow});
    AddTooltip(*importButton, "Tip_Import", "Bring chips in from another project");
    // The lambda copies the pointer, not the component, so the importer has to exist for as long
    // as the button can be clicked. The other handlers in this function rely on the same.
    importButton->onClick.Add(importer, [importer] { importer->OpenFileBrowser(); });
    // Set by AddDialog through its reference parameter, before it is handed to the importer below.
    Label* replaceText = nullptr;
    Panel* replace = AddDialog(uiManager, "Replace Confirmation", {560, 240}, replaceText);
    Button* replaceButton = AddTranslatedButton(replace->node(), "Replace", "Import_Replace", {1, 1}, {-20, -20},
                                                {220, kRow}, kDanger);
    AddTooltip(*replaceButton, "Tip_Import_Replace", "Import, replacing the project's chips of the same names");
    replaceButton->onClick.Add(importer, [importer] { importer->ConfirmReplace(); });
    Button* cancelImport = AddTranslatedButton(replace->node(), "Cancel", "Cancel", {0, 1}, {20, -20}, {220, kRow});
    AddTooltip(*cancelImport, "Tip_Cancel", "Close this without doing anything");
    cancelImport->onClick.Add(importer, [importer] { importer->CancelReplace(); });
    importer->replaceConfirmation = &replace->node();
    importer->replaceText = replaceText;

    auto* chipDelete = workbenchNode.AddComponent<ChipDelete>();
    Label* deleteText = nullptr;
    Panel* confirm = AddDialog(uiManager, "Delete Confirmation", {720, 260}, deleteText);
    // Three buttons of 210 across 720 leave gaps of 25: 20 to 230, 255 to 465 and 490 to 700.
    // Cancel is on the right here, while the import dialog has it on the left.
    Button* local = AddTranslatedButton(confirm->node(), "Delete from this project", "Delete_Local", {0, 1}, {20, -20},
                                        {210, kRow}, kDanger);
    AddTooltip(*local, "Tip_Delete_Local", "Delete the chip's files from this project; the shared copy stays");
    local->onClick.Add(chipDelete, [chipDelete] { chipDelete->DeleteLocal(); });
    Button* everywhere = AddTranslatedButton(confirm->node(), "Delete everywhere", "Delete_Global", {0.5f, 1},
                                             {0, -20}, {210, kRow}, kDanger);
    AddTooltip(*everywhere, "Tip_Delete_Global", "Delete the chip's files from this project and the shared folder");
    everywhere->onClick.Add(chipDelete, [chipDelete] { chipDelete->DeleteGlobal(); });
    Button* cancelDelete = AddTranslatedButton(confirm->node(), "Cancel", "Cancel", {1, 1}, {-20, -20}, {210, kRow});
    AddTooltip(*cancelDelete, "Tip_Cancel", "Close this without doing anything");
    cancelDelete->onClick.Add(chipDelete, [chipDelete] { chipDelete->Cancel(); });
    chipDelete->deleteConfirmation = &confirm->node();
    chipDelete->confirmText = deleteText;

    controls.importer = importer;
    controls.chipDelete = chipDelete;
    return controls;
}

}  // namespace chipsmith
