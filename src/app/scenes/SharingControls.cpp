#include "app/scenes/SharingControls.h"

#include <string>

#include "persistence/ChipDelete.h"
#include "persistence/ChipImporter.h"
#include "persistence/Localiation.h"
#include "persistence/Text.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "ui/CreateMenu.h"

namespace chipsmith {

namespace {

constexpr Color kDialog{0.12f, 0.12f, 0.15f, 0.98f};
constexpr Color kButton{0.85f, 0.86f, 0.9f, 1};
constexpr Color kDanger{0.85f, 0.35f, 0.35f, 1};
constexpr float kRow = 44;
constexpr int kDialogOrder = 20;  // over the bars, the chip bar and the create-chip menu

Button* AddButton(Node& parent, const std::string& text, const std::string& key, Vec2 anchor, Vec2 position,
                  Vec2 size, Color colour = kButton) {
    Node* node = parent.AddChild(text);
    node->AddComponent<Text>()->id = key;
    auto* button = node->AddComponent<Button>();
    button->text = text;
    button->anchor = button->pivot = anchor;
    button->position = position;
    button->size = size;
    button->backgroundColor = colour;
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
    auto* label = node->AddChild("Text")->AddComponent<Label>();
    label->anchor = label->pivot = {0.5f, 0};
    label->position = {0, 20};
    label->size = {size.x - 40, size.y - kRow - 60};
    label->fontSize = 18;
    text = label;
    return panel;
}

}  // namespace

SharingControls BuildSharingControls(Node& uiManager, Node& managerNode, CreateMenu& createMenu) {
    SharingControls controls;

    auto* importer = managerNode.AddComponent<ChipImporter>();
    Button* importButton = AddButton(uiManager, "Import", "Import_Chip", {0, 0}, {8, 60}, {108, kRow});
    importButton->onClick.Add(importer, [importer] { importer->OpenFileBrowser(); });
    Label* replaceText = nullptr;
    Panel* replace = AddDialog(uiManager, "Replace Confirmation", {560, 240}, replaceText);
    AddButton(replace->node(), "Replace", "Import_Replace", {1, 1}, {-20, -20}, {220, kRow}, kDanger)
        ->onClick.Add(importer, [importer] { importer->ConfirmReplace(); });
    AddButton(replace->node(), "Cancel", "Cancel", {0, 1}, {20, -20}, {220, kRow})
        ->onClick.Add(importer, [importer] { importer->CancelReplace(); });
    importer->replaceConfirmation = &replace->node();
    importer->replaceText = replaceText;

    auto* chipDelete = managerNode.AddComponent<ChipDelete>();
    Label* deleteText = nullptr;
    Panel* confirm = AddDialog(uiManager, "Delete Confirmation", {720, 260}, deleteText);
    AddButton(confirm->node(), "Delete from this project", "Delete_Local", {0, 1}, {20, -20}, {210, kRow}, kDanger)
        ->onClick.Add(chipDelete, [chipDelete] { chipDelete->DeleteLocal(); });
    AddButton(confirm->node(), "Delete everywhere", "Delete_Global", {0.5f, 1}, {0, -20}, {210, kRow}, kDanger)
        ->onClick.Add(chipDelete, [chipDelete] { chipDelete->DeleteGlobal(); });
    AddButton(confirm->node(), "Cancel", "Cancel", {1, 1}, {-20, -20}, {210, kRow})
        ->onClick.Add(chipDelete, [chipDelete] { chipDelete->Cancel(); });
    chipDelete->deleteConfirmation = &confirm->node();
    chipDelete->confirmText = deleteText;
    chipDelete->create = &createMenu.node();

    // The language chosen in the main menu, whose translation component is kept across scenes.
    if (Node* translation = Engine::Current().scene.Find("Translation", true))
        if (auto* localiation = translation->GetComponent<Localiation>())
            for (Node* node : {&importButton->node(), &replace->node(), &confirm->node()}) localiation->ApplyTexts(*node);

    controls.importer = importer;
    controls.chipDelete = chipDelete;
    return controls;
}

}  // namespace chipsmith
