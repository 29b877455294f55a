/*
 * Builds the node tree of the chip editor in code and connects its components by raw pointers.
 * BuildChipEditorTemplate makes the holders and the work area first, then the interaction tools,
 * then the two bars, since the later parts take pointers to the earlier ones. Pointers that run
 * the other way, such as those from the frame to the bars and from the editor to everything else,
 * are filled in afterwards. The wire template is built separately and comes in through the parts.
 */
#include "app/scenes/ChipEditorTemplate.h"

#include <string>

#include "app/scenes/SceneStyle.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/InterfaceEditorTemplates.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/MeshShapeCreator.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ComponentEditBounds.h"
#include "editor/workspace/WorkArea.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"

namespace chipsmith {

using namespace scene_style;
using namespace workspace_layout;

namespace {

constexpr int kAreaLayer = 13;

// Builds the input bar or the output bar from the same code, so the two differ only in side, name,
// editor type and the holder and template passed in.
ChipInterfaceEditor* BuildBar(Node& editor, Node& container, Node& signalHolder, bool inputs,
                              const ChipSignal* signalTemplate) {
    const float side = inputs ? -1.f : 1.f;
    InterfaceEditorTemplates::BarSetup setup;
    setup.editorType = inputs ? ChipInterfaceEditor::EditorType::Left : ChipInterfaceEditor::EditorType::Right;
    setup.name = inputs ? "Input Bar" : "Output Bar";
    // Places the bar's inner edge on the edge of the work area: for an area 10 wide and a bar 1
    // wide, the centres lie at -5.5 and 5.5.
    setup.position = {side * (kAreaWidth / 2 + kBarWidth / 2), kAreaCenterY, 0.4f};
    setup.size = {kBarWidth, kAreaHeight};
    setup.chipContainer = &container;
    setup.signalHolder = &signalHolder;
    // The setup takes a pointer to non-const, while the caller hands over a const one.
    setup.signalTemplate = const_cast<ChipSignal*>(signalTemplate);
    ChipInterfaceEditor* bar = InterfaceEditorTemplates::BuildBar(editor, setup);
    bar->node().layer = kBarLayer;
    AddQuad(bar->node(), kBarColour);
    return bar;
}

}  // namespace

// Makes the wire that the wiring tool is given as its template. The renderer and collider sit on
// the wire's own node and are handed to it explicitly, so a component added here must also be
// assigned below.
Wire* BuildWireTemplate(Node& holder) {
    Node* node = holder.AddChild("Wire");
    node->layer = kWireLayer;
    auto* line = node->AddComponent<LineRenderer>();
    auto* collider = node->AddComponent<EdgeCollider2D>();
    auto* wire = node->AddComponent<Wire>();
    wire->lineRenderer = line;
    wire->wireCollider = collider;
    wire->simpleMat = MakeMaterial(Color::White());
    wire->palette = SharedPalette();
    wire->curveSize = 0.25f;
    wire->thickness = 0.6f;
    wire->selectedThickness = 1.0f;
    return wire;
}

ChipEditor* BuildChipEditorTemplate(Node& holder, const ChipEditorParts& parts) {
    Node* root = holder.AddChild("Chip Editor");
    auto* editor = root->AddComponent<ChipEditor>();

    // Holds the wires and both groups of signals, and is also the chip holder of ChipInteraction,
    // so the whole design lies under one node.
    Node* implementation = root->AddChild("ImplementationHolder");
    implementation->tag = "ImplementationHolder";
    Node* wires = implementation->AddChild("Wires");
    Node* inputSignals = implementation->AddChild("Input Signals");
    Node* outputSignals = implementation->AddChild("Output Signals");
    // A sibling of the implementation holder, not a child, so copied chips are kept apart from
    // those of the design.
    Node* copied = root->AddChild("Copied Chips");
    copied->SetActive(false);

    Node* container = root->AddChild("Chip Container");
    container->layer = kAreaLayer;
    // The scale is the size of the work area, so children of the container are measured in
    // fractions of it: 0.5 across is half the area's width. The depth scale of 1 leaves z offsets
    // as written.
    container->SetLocalTransform({0, kAreaCenterY, 0.5f}, 0, {kAreaWidth, kAreaHeight, 1});
    // The work area is painted behind the connected wires, which lie 5 units behind the chips.
    Node* background = container->AddChild("Background");
    // With the container at 0.5, this puts the background at a depth of 20.5 below the root node.
    background->SetLocalPosition({0, 0, 20});
    AddQuad(*background, kWorkArea);
    auto* area = container->AddComponent<BoxCollider2D>();
    auto* frame = container->AddComponent<ComponentEditBounds>();
    frame->thickness = 0.05f;
    frame->material = MakeMaterial(kEditBounds);

    Node* interaction = root->AddChild("Interaction");
    interaction->tag = "Interaction";
    auto* chips = interaction->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
    // The same collider that belongs to the container, so the tool's chip area follows the
    // container's transform.
    chips->chipArea = area;
    chips->chipHolder = implementation;
    chips->copiedChipHolder = copied;
    // The masks keep the tools apart: this one is given the chip layer, the wiring tool the pin
    // and wire layers. BuildWireTemplate puts its node on that same wire layer.
    chips->chipMask = LayerMask::Of(kChipLayer);
    chips->selectionBoundsBorderPadding = kSelectionPadding;
    auto* wiring = interaction->AddChild("Pin And Wire Interaction")->AddComponent<PinAndWireInteraction>();
    wiring->pinMask = LayerMask::Of(kPinLayer);
    wiring->wireMask = LayerMask::Of(kWireLayer);
    wiring->wireHolder = wires;
    wiring->wireTemplate = parts.wireTemplate;

    auto* inputBar = BuildBar(*root, *container, *inputSignals, true, parts.inputSignalTemplate);
    auto* outputBar = BuildBar(*root, *container, *outputSignals, false, parts.outputSignalTemplate);
    // Set only now, because the frame was made with the container, before there were any bars.
    frame->inputSignalArea = &inputBar->node();
    frame->outputSignalArea = &outputBar->node();

    // The editor component was added first but gets its references here, once all the parts exist.
    // They do not own the nodes, which belong to the tree.
    editor->chipImplementationHolder = implementation;
    editor->wireHolder = wires;
    editor->inputsEditor = inputBar;
    editor->outputsEditor = outputBar;
    editor->chipInteraction = chips;
    editor->pinAndWireInteraction = wiring;
    auto* workArea = root->AddComponent<WorkArea>();
    // The same constants that sized the container and placed the bars; a change to one place must
    // be made in the others, or WorkArea starts from a size that does not match the nodes.
    workArea->baseSize = {kAreaWidth, kAreaHeight};
    workArea->barWidth = kBarWidth;
    workArea->container = container;
    workArea->frame = frame;
    workArea->inputBar = inputBar;
    workArea->outputBar = outputBar;
    workArea->chips = chips;
    workArea->wires = wiring;
    editor->workArea = workArea;
    editor->chipName = "";
    return editor;
}

}  // namespace chipsmith
