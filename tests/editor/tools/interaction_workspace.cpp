/*
 * Builds a small live scene for the handler tests and records what its handlers report. The
 * constructor makes the templates first, then the area and holder nodes, then the four handlers,
 * and last the links between them, because later steps take pointers made by earlier ones. Put
 * copies a template into the scene and hands the copy to the chip handler, after which tests act
 * on it through the pointer and keys.
 */
#include "interaction_workspace.h"

#include "platform/physics/Collider2D.h"
#include "support/HandlerDriver.h"
#include "support/circuit/CircuitBuilder.h"
#include "support/circuit/WireTemplate.h"

namespace chipsmith::testing {

namespace {

void SetLayers(Chip& chip) {
    chip.node().layer = InteractionWorkspace::chipLayer;
    for (auto* pins : {&chip.inputPins, &chip.outputPins})
        for (Pin* pin : *pins) pin->node().layer = InteractionWorkspace::pinLayer;
}

}  // namespace

InteractionWorkspace::InteractionWorkspace(Engine& engine) {
    library = engine.scene.CreateRoot("Library");
    library->SetActive(false);
    andTemplate = circuit::MakeAnd(library);
    notTemplate = circuit::MakeNot(library);
    // Put sets no layers on its copies, so they have to carry them over from the templates; the
    // masks given to the handlers below pick chips and pins by layer.
    SetLayers(*andTemplate);
    SetLayers(*notTemplate);

    wireTemplate = circuit::MakeWireTemplate(*library, wireLayer);
    wireTemplate->palette = palette;

    root = engine.scene.CreateRoot("Workspace");
    Node* areaNode = root->AddChild("Chip Area");
    areaNode->layer = areaLayer;
    area = areaNode->AddComponent<BoxCollider2D>();
    area->SetSize({16, 9});
    chipHolder = root->AddChild("Chips");
    wireHolder = root->AddChild("Wires");
    Node* clipboard = root->AddChild("Clipboard");
    clipboard->SetActive(false);

    inputBar = root->AddChild("Input Bar")->AddComponent<ChipInterfaceEditor>();
    outputBar = root->AddChild("Output Bar")->AddComponent<ChipInterfaceEditor>();
    chips = root->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
    chips->chipArea = area;
    chips->chipHolder = chipHolder;
    chips->copiedChipHolder = clipboard;
    chips->chipMask = LayerMask::Of(chipLayer);
    wires = root->AddChild("Pin And Wire Interaction")->AddComponent<PinAndWireInteraction>();
    wires->pinMask = LayerMask::Of(pinLayer);
    wires->wireMask = LayerMask::Of(wireLayer);
    wires->wireHolder = wireHolder;
    wires->wireTemplate = wireTemplate;

    auto handlers = std::make_shared<HandlerList>(HandlerList{inputBar, outputBar, chips, wires});
    // The list is complete before the first handler receives it, so each one gets the same four
    // entries.
    for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
    Node* parking = root->AddChild("Undone");
    parking->SetActive(false);
    edits = std::make_unique<WorkspaceEdits>(WorkspaceEdits::Parts{chips, wires, inputBar, outputBar, parking});
    chips->edits = edits.get();
    wires->edits = edits.get();
    inputBar->edits = edits.get();
    outputBar->edits = edits.get();
    // Both callbacks hold this, so the workspace must stay at its address for as long as the
    // handlers can raise these events.
    wires->onConnectionChanged.Add([this] { ++connectionChanges; });
    chips->onDeleteChip.Add([this](Chip* chip) { deleted.push_back(chip); });

    // Ordered updates in the chip editor's fixed order.
    root->AddComponent<HandlerDriver>()->order = {inputBar, outputBar, wires, chips};
}

Chip* InteractionWorkspace::Put(const Chip& chipTemplate, Vec2 at, float depth) {
    Chip* chip = Instantiate(chipTemplate, chipHolder);
    chip->node().SetActive(true);
    chip->node().SetPosition({at.x, at.y, depth});
    // Comes last, when the copy is already active and at its final place.
    chips->LoadChip(chip);
    return chip;
}

}  // namespace chipsmith::testing
