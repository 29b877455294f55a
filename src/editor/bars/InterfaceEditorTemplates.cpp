/*
 * Builds the node trees for the signal bars, the pin-name labels and the pin-name options. The
 * bar, the options and the pin-name manager follow one pattern: the component is created on its
 * own, its pointers are filled with the controls and templates just built, and only then is it
 * attached to a node, since it reads those pointers when it wakes. Attaching gives up ownership,
 * so later steps use the pointer that comes back. Label and pin-name templates are left inactive.
 */
#include "editor/bars/InterfaceEditorTemplates.h"

#include <array>

#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/DecimalDisplay.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/localisation/Text.h"
#include "editor/localisation/TooltipText.h"
#include "editor/tools/MeshShapeCreator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

// A control in a panel, placed from the panel's top-left corner.
template <typename T>
T* PanelControl(Node* panel, const char* name, Vec2 topLeft, Vec2 size) {
    auto* control = panel->AddChild(name)->AddComponent<T>();
    control->anchor = {0, 0};
    control->pivot = {0, 0};
    control->position = topLeft;
    control->size = size;
    return control;
}

// The control's tooltip, translated under the key `id` when the scene applies its language.
void AddTooltip(UIElement& control, const char* id, const char* text) {
    control.tooltip = text;
    control.node().AddComponent<TooltipText>()->id = id;
}
// The translation key of the control's text.
void TextKey(UIElement& control, const char* id) { control.node().AddComponent<Text>()->id = id; }

void BuildPanel(Node* bar, ChipInterfaceEditor& editor, bool left) {
    using T = InterfaceEditorTemplates;
    Node* panelNode = bar->AddChild("Properties");
    auto* panel = panelNode->AddComponent<Panel>();
    panel->worldSpace = true;
    // The panel grows into the work area, away from the bar.
    panel->pivot = {left ? 0.f : 1.f, 0.5f};
    panel->position = {left ? T::kPanelOffset : -T::kPanelOffset, 0};
    // The height is a placeholder: ShowSelection sets it for each pick from
    // propertiesHeightMinMax.
    panel->size = {T::kPanelWidth, 0};
    panel->backgroundColor = {0.16f, 0.17f, 0.2f, 0.95f};
    panel->sortingOrder = 10;

    const float inner = T::kPanelWidth - 2 * T::kPadding;
    // Two buttons share a row with one padding between them. With a width of 200 and a padding of
    // 8, say, inner is 184 and half is 88; the second button starts at 104 and ends at 192, one
    // padding from the edge.
    const float half = (inner - T::kPadding) / 2;
    const float row = T::kRowHeight + T::kPadding;

    editor.nameField = PanelControl<TextField>(panelNode, "Name", {T::kPadding, T::kPadding}, {inner, T::kRowHeight});
    editor.nameField->placeholder = "Name";
    TextKey(*editor.nameField, "Signal_Name");
    editor.nameField->fontSize = 14;
    AddTooltip(*editor.nameField, "Tip_Signal_Name", "The signal's name, and its pin's on the chip; Return ends it");

    editor.deleteButton = PanelControl<Button>(panelNode, "Delete", {T::kPadding, T::kPadding + row}, {half, T::kRowHeight});
    editor.deleteButton->text = "Delete";
    TextKey(*editor.deleteButton, "Delete");
    editor.deleteButton->fontSize = 14;
    AddTooltip(*editor.deleteButton, "Tip_Signal_Delete", "Delete this input or output, or its whole group");
    editor.toggleButton = PanelControl<Button>(panelNode, "Toggle", {2 * T::kPadding + half, T::kPadding + row}, {half, T::kRowHeight});
    editor.toggleButton->text = "Toggle";
    TextKey(*editor.toggleButton, "Toggle_Signal");
    editor.toggleButton->fontSize = 14;
    AddTooltip(*editor.toggleButton, "Tip_Signal_Toggle", "Switch the input between 0 and 1");

    editor.pinType = PanelControl<Dropdown>(panelNode, "Pin Type", {T::kPadding, T::kPadding + 2 * row}, {inner, T::kRowHeight});
    editor.pinType->options = {"Input", "Output"};
    editor.pinType->node().AddComponent<Text>()->optionIds = {"Pin_Type_Input", "Pin_Type_Output"};
    editor.pinType->fontSize = 14;
    // Starts on the bar's own kind without raising onValueChanged, which stands for a request to
    // retype the selected signals.
    editor.pinType->SetValueWithoutNotify(left ? 0 : 1);
    AddTooltip(*editor.pinType, "Tip_Pin_Type", "Whether the signal is an input or an output of the chip");

    editor.twosComplementToggle =
        PanelControl<Toggle>(panelNode, "Twos Complement", {T::kPadding, T::kPadding + 3 * row}, {inner, T::kRowHeight});
    editor.twosComplementToggle->text = "Two's complement";
    TextKey(*editor.twosComplementToggle, "Twos_Complement");
    editor.twosComplementToggle->fontSize = 14;
    AddTooltip(*editor.twosComplementToggle, "Tip_Twos_Complement", "Read the group's number as signed (two's complement)");

    editor.propertiesUI = panel;
    editor.propertiesUIX = 0;  // the panel's own pixel offset places it
    // Three rows for one signal, four with the two's complement row, plus the padding under the
    // last. Controls 24 high with a padding of 8, for example, give 104 and 136.
    editor.propertiesHeightMinMax = {3 * row + T::kPadding, 4 * row + T::kPadding};
}

}  // namespace

ChipInterfaceEditor* InterfaceEditorTemplates::BuildBar(Node& parent, const BarSetup& setup) {
    const bool left = setup.editorType == ChipInterfaceEditor::EditorType::Left;
    Node* bar = parent.AddChild(setup.name);
    bar->SetLocalPosition(setup.position);
    // The scale is the bar's size: BoundsTop, BoundsBottom and GetSignalUnderMouse read it back as
    // height and width, so the collider below must stay a unit square to match.
    bar->SetLocalScale({setup.size.x, setup.size.y, 1});
    bar->AddComponent<BoxCollider2D>()->SetSize({1, 1});

    // Every part is set before the editor's creation hook, which reads them.
    auto editor = std::make_unique<ChipInterfaceEditor>();
    editor->editorType = setup.editorType;
    editor->chipContainer = setup.chipContainer;
    editor->signalHolder = setup.signalHolder;
    editor->signalTemplate = setup.signalTemplate;
    editor->handleSize = kHandleSize;
    editor->handleCol = {0.26f, 0.27f, 0.31f, 1};
    editor->highlightedHandleCol = {0.5f, 0.52f, 0.58f, 1};
    editor->selectedHandleCol = {0.96f, 0.76f, 0.22f, 1};
    editor->showPreviewSignal = true;
    editor->groupSpacing = kGroupSpacing;
    BuildPanel(bar, *editor, left);
    // `editor` is empty after the move, so the caller gets the pointer that Attach returns.
    auto* placed = static_cast<ChipInterfaceEditor*>(bar->Attach(std::move(editor)));

    Node* textNode = bar->AddChild("Decimal Template");
    // Only a pattern for DecimalDisplay, whose copies are switched on when their group is first
    // updated.
    textNode->SetActive(false);
    auto* text = textNode->AddComponent<TextLabel>();
    text->fontSize = 2.2f;
    text->color = {0.95f, 0.95f, 0.95f, 1};
    text->bold = true;
    auto display = std::make_unique<DecimalDisplay>();
    display->textTemplate = text;
    // Belongs on the bar's own node, because DecimalDisplay looks for the ChipInterfaceEditor
    // there when it starts.
    bar->Attach(std::move(display));
    return placed;
}

// The plate and the text are separate children under one inactive root, and the display component
// gets pointers to both. BuildPinNameDisplay hands the result to its manager as the template.
PinNameDisplay* InterfaceEditorTemplates::BuildPinNameTemplate(Node& parent) {
    Node* root = parent.AddChild("Pin Name");
    root->SetActive(false);
    auto* display = root->AddComponent<PinNameDisplay>();

    Node* plate = root->AddChild("Background");
    plate->SetLocalPosition({0, 0, 0.01f});  // just behind the text
    auto* renderer = plate->AddComponent<MeshRenderer>();
    renderer->SetMesh(MeshShapeCreator::Quad());
    renderer->material().color = {0.08f, 0.08f, 0.1f, 0.85f};

    auto* text = root->AddChild("Text")->AddComponent<TextLabel>();
    text->fontSize = 1.8f;
    text->color = Color::White();

    display->nameUI = text;
    display->background = plate;
    display->backgroundPadding = {0.12f, 0.06f};
    return display;
}

// The local `workbench` is the PinNameDisplayManager itself. Its template is set before attaching
// and lies under templateHolder, outside the manager's own node.
PinNameDisplayManager* InterfaceEditorTemplates::BuildPinNameDisplay(Node& parent, Node& templateHolder) {
    auto workbench = std::make_unique<PinNameDisplayManager>();
    workbench->pinNameTemplate = BuildPinNameTemplate(templateHolder);
    return static_cast<PinNameDisplayManager*>(parent.AddChild("Pin Name Display")->Attach(std::move(workbench)));
}

ChipEditorOptions* InterfaceEditorTemplates::BuildPinNameOptions(Node& parent) {
    // Texts and keys must follow the order of PinNameDisplayMode, because ChipEditorOptions turns
    // a toggle's index into its mode. Swapping two entries would make each label select the
    // other's mode.
    static constexpr std::array<const char*, 4> kTexts{"Names: Alt + hover", "Names: hover", "Names: interface",
                                                       "Names: all pins"};
    static constexpr std::array<const char*, 4> kKeys{"Names_Alt_Hover", "Names_Hover", "Names_Interface",
                                                      "Names_All_Pins"};
    Node* root = parent.AddChild("Pin Name Options");
    auto* panel = root->AddComponent<Panel>();
    panel->anchor = {1, 1};
    panel->pivot = {1, 1};
    panel->position = {-kPadding, -kPadding};
    // Four toggles of 24 with a gap of 4 around each make 116. The last starts at 4 + 3 * 28 = 88
    // and ends at 112, which leaves the bottom gap of 4.
    panel->size = {170, 4 * (24 + 4) + 4};
    panel->backgroundColor = {0.16f, 0.17f, 0.2f, 0.9f};

    auto options = std::make_unique<ChipEditorOptions>();
    for (size_t i = 0; i < kTexts.size(); ++i) {
        auto* toggle = PanelControl<Toggle>(root, kTexts[i], {4, 4 + static_cast<float>(i) * 28}, {162, 24});
        toggle->text = kTexts[i];
        TextKey(*toggle, kKeys[i]);
        toggle->fontSize = 13;
        options->pinDisplayToggles[i] = toggle;
    }
    // Matches the default of activePinNameDisplayMode, so the mode needs no change and no event is
    // raised.
    options->pinDisplayToggles[0]->SetIsOnWithoutNotify(true);
    // Copied out before `options` is moved away; each listener below keeps its own copy of the
    // array.
    const std::array<Toggle*, 4> toggles = options->pinDisplayToggles;
    auto* placed = static_cast<ChipEditorOptions*>(root->Attach(std::move(options)));

    // A toggle group: turning one on turns the others off; the one that is on stays on.
    for (Toggle* toggle : toggles) {
        toggle->onValueChanged.Add(placed, [toggle, toggles](bool isOn) {
            if (!isOn) {
                // The toggle that just went off counts as off here. If it was the only one on, it
                // is switched on again; if another toggle's listener switched it off, that other
                // one is found on and nothing more happens, so the listeners do not keep calling
                // each other.
                bool anyOn = false;
                for (Toggle* t : toggles) anyOn = anyOn || t->isOn();
                if (!anyOn) toggle->SetIsOn(true);
                return;
            }
            for (Toggle* t : toggles)
                if (t != toggle) t->SetIsOn(false);
        });
    }
    return placed;
}

}  // namespace chipsmith
