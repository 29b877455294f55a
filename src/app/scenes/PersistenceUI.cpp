/*
 * Builds the Edit button and the pop-up boxes for errors and for the questions about quitting,
 * replacing and editing. Each box has the same shape: a node that carries the component and stays
 * active, and under it a panel that starts hidden and is the part to show or hide. The box's
 * controls are handed to the component as pointers with no click handler attached here, while the
 * Edit button gets its handler on the spot. Sorting orders settle what covers what: 30 for the
 * replace and edit questions, 40 for the error notice, 50 for the quit question.
 */
#include "app/scenes/PersistenceUI.h"

#include "app/scenes/ControlBuilders.h"
#include "editor/dialogs/EditQuestion.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/dialogs/QuitQuestion.h"
#include "editor/dialogs/ReplaceQuestion.h"
#include "editor/projects/ChipReopener.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

using namespace scene_controls;

ErrorNotice* BuildPersistenceUI(Node& uiManager, ChipReopener& reopener) {
    // Below "Import" at the left edge, as large as it is: the top row is full.
    auto* edit = AddControl<Button>(uiManager, "Edit", {0, 0}, {8, 112}, {108, kRow});
    AddTextKey(*edit, "Edit_Chip");
    edit->text = "Edit chip";
    AddTooltip(*edit, "Tip_Edit_Chip", "Reopen a chip of the project to change it");
    edit->backgroundColor = {0.4f, 0.6f, 0.9f, 1};
    // The handler keeps a reference to reopener, so reopener has to live as long as this button
    // can be clicked.
    edit->onClick.Add(&reopener, [&reopener] { reopener.OpenFileBrowser(); });

    Node* node = uiManager.AddChild("Error Notice");
    auto* notice = node->AddComponent<ErrorNotice>();
    auto* panel = AddControl<Panel>(*node, "Message", {0.5f, 0.5f}, {0, 0}, {720, 300});
    panel->backgroundColor = {0.22f, 0.08f, 0.08f, 0.96f};
    panel->sortingOrder = 40;  // over the create-chip menu and the bars' panels
    auto* label = AddControl<Label>(panel->node(), "Text", {0.5f, 0}, {0, 16}, {680, 200});
    // Plain text, so that markup characters in a message are shown as written.
    label->richText = false;
    label->align = TextAlign::Left;
    label->fontSize = 16;
    auto* ok = AddButton(panel->node(), "OK", {0.5f, 1}, {0, -16}, {160, 48});
    AddTextKey(*ok, "Dismiss");
    AddTooltip(*ok, "Tip_Dismiss", "Close the message");
    // The holder is the panel's node, not the node of ErrorNotice: switching the box off leaves
    // the component's own node active.
    notice->messageHolder = &panel->node();
    notice->messageLabel = label;
    notice->dismissButton = ok;
    panel->node().SetActive(false);
    return notice;
}

QuitQuestion* BuildQuitQuestion(Node& uiManager) {
    Node* node = uiManager.AddChild("Quit Question");
    auto* question = node->AddComponent<QuitQuestion>();
    // The offset keeps this box clear of the error notice. That one is 300 high and centred, so it
    // reaches 150 below the middle, while this one, 150 high around 235, spans 160 to 310.
    auto* panel = AddControl<Panel>(*node, "Dialog", {0.5f, 0.5f}, {0, 235}, {560, 150});
    panel->backgroundColor = {0.1f, 0.1f, 0.12f, 0.98f};
    panel->sortingOrder = 50;  // over the error notice, which stays to say why
    auto* text = AddControl<Label>(panel->node(), "Text", {0.5f, 0}, {0, 16}, {520, 50});
    text->fontSize = 18;
    question->dialog = &panel->node();
    question->text = text;
    question->quitButton = AddButton(panel->node(), "Quit", {1, 1}, {-20, -16}, {200, kRow}, kDanger);
    question->stayButton = AddButton(panel->node(), "Stay", {0, 1}, {20, -16}, {200, kRow});
    AddTextKey(*question->quitButton, "Quit");
    AddTooltip(*question->quitButton, "Tip_Quit_Unsaved", "Quit; what was not saved is lost");
    AddTextKey(*question->stayButton, "Workspace_Stay");
    AddTooltip(*question->stayButton, "Tip_Stay", "Back to the workspace");
    panel->node().SetActive(false);
    return question;
}

ReplaceQuestion* BuildReplaceQuestion(Node& uiManager) {
    Node* node = uiManager.AddChild("Replace Question");
    auto* question = node->AddComponent<ReplaceQuestion>();
    auto* panel = AddControl<Panel>(*node, "Dialog", {0.5f, 0.5f}, {0, 0}, {640, 220});
    panel->backgroundColor = {0.1f, 0.1f, 0.12f, 0.98f};
    panel->sortingOrder = 30;  // over the create-chip menu, under the error notice
    auto* text = AddControl<Label>(panel->node(), "Text", {0.5f, 0}, {0, 16}, {600, 120});
    text->fontSize = 18;
    text->richText = false;
    question->dialog = &panel->node();
    question->text = text;
    // Three buttons of 180 fit the width of 640 with gaps of 30: 20 to 200, 230 to 410 and 440 to
    // 620.
    question->cancelButton = AddButton(panel->node(), "Cancel", {0, 1}, {20, -16}, {180, kRow});
    question->renameButton = AddButton(panel->node(), "Rename", {0.5f, 1}, {0, -16}, {180, kRow});
    question->replaceButton = AddButton(panel->node(), "Replace", {1, 1}, {-20, -16}, {180, kRow}, kDanger);
    // The Cancel key and its tooltip key are shared with the other dialogs that have a Cancel
    // button, so the English text given here should stay the same as theirs.
    AddTextKey(*question->cancelButton, "Cancel");
    AddTooltip(*question->cancelButton, "Tip_Cancel", "Close this without doing anything");
    AddTextKey(*question->renameButton, "Workspace_Rename");
    AddTooltip(*question->renameButton, "Tip_Rename", "Back to the name, to choose another one");
    AddTextKey(*question->replaceButton, "Workspace_Replace");
    AddTooltip(*question->replaceButton, "Tip_Replace_Chip", "Put the new chip in the old one's place");
    panel->node().SetActive(false);
    return question;
}

EditQuestion* BuildEditQuestion(Node& uiManager) {
    Node* node = uiManager.AddChild("Edit Question");
    auto* question = node->AddComponent<EditQuestion>();
    auto* panel = AddControl<Panel>(*node, "Dialog", {0.5f, 0.5f}, {0, 0}, {560, 210});
    panel->backgroundColor = {0.1f, 0.1f, 0.12f, 0.98f};
    panel->sortingOrder = 30;  // over the create-chip menu, under the error notice
    auto* text = AddControl<Label>(panel->node(), "Text", {0.5f, 0}, {0, 16}, {520, 50});
    text->fontSize = 18;
    question->dialog = &panel->node();
    question->text = text;
    // Two rows of two, placed from the top corners. The columns span 20 to 270 and 290 to 540 of
    // the 560. The sentence ends at 66, so the first row at 80 clears it, and the rows start 60
    // apart, so kRow must stay below that.
    question->finishButton = AddButton(panel->node(), "Finish it as a chip", {0, 0}, {20, 80}, {250, kRow}, kConfirm);
    question->keepButton = AddButton(panel->node(), "Keep it for later", {1, 0}, {-20, 80}, {250, kRow});
    question->discardButton = AddButton(panel->node(), "Discard it", {0, 0}, {20, 140}, {250, kRow}, kDanger);
    question->cancelButton = AddButton(panel->node(), "Cancel", {1, 0}, {-20, 140}, {250, kRow});
    AddTextKey(*question->finishButton, "Edit_Finish");
    AddTooltip(*question->finishButton, "Tip_Edit_Finish", "Package the workspace's circuit as a chip first");
    AddTextKey(*question->keepButton, "Edit_Keep");
    AddTooltip(*question->keepButton, "Tip_Edit_Keep", "Put the workspace's circuit aside; it comes back once this chip is finished");
    AddTextKey(*question->discardButton, "Edit_Discard");
    AddTooltip(*question->discardButton, "Tip_Edit_Discard", "Throw the workspace's circuit away");
    AddTextKey(*question->cancelButton, "Cancel");
    AddTooltip(*question->cancelButton, "Tip_Cancel", "Close this without doing anything");
    panel->node().SetActive(false);
    return question;
}

}  // namespace chipsmith
