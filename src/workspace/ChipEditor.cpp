#include "workspace/ChipEditor.h"

#include <memory>

#include "interaction/ChipInteraction.h"
#include "interaction/PinAndWireInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "persistence/ChipSaveData.h"
#include "platform/services/Log.h"
#include "workspace/chips/CycleDetector.h"
#include "workspace/chips/InputSignal.h"
#include "workspace/chips/OutputSignal.h"

namespace chipsmith {

void ChipEditor::RemapReferences(const CloneMap& map) {
    chipImplementationHolder = map.Map(chipImplementationHolder);
    wireHolder = map.Map(wireHolder);
    inputsEditor = map.Map(inputsEditor);
    outputsEditor = map.Map(outputsEditor);
    chipInteraction = map.Map(chipInteraction);
    pinAndWireInteraction = map.Map(pinAndWireInteraction);
}

void ChipEditor::Awake() {
    LOG_FAIL_IF(!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction,
                "ChipEditor '" + node().name + "' misses one of its four handlers");
    auto handlers = std::make_shared<const HandlerList>(
        HandlerList{inputsEditor, outputsEditor, chipInteraction, pinAndWireInteraction});
    for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
    pinAndWireInteraction->Init(chipInteraction, inputsEditor, outputsEditor);
    pinAndWireInteraction->onConnectionChanged.Add(this, [this] { OnChipNetworkModified(); });
}

void ChipEditor::LateUpdate() {
    if (!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction) return;
    inputsEditor->OrderedUpdate();
    outputsEditor->OrderedUpdate();
    pinAndWireInteraction->OrderedUpdate();
    chipInteraction->OrderedUpdate();
}

void ChipEditor::LoadFromSaveData(const ChipSaveData& saveData) {
    LOG_FAIL_IF(!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction,
                "ChipEditor: cannot load without its handlers");
    chipName = saveData.chipName;
    chipColour = saveData.chipColour;
    chipNameColour = saveData.chipNameColour;
    creationIndex = saveData.creationIndex;
    for (Chip* chip : saveData.componentChips) {
        if (auto* input = dynamic_cast<InputSignal*>(chip))
            inputsEditor->LoadSignal(input);
        else if (auto* output = dynamic_cast<OutputSignal*>(chip))
            outputsEditor->LoadSignal(output);
        else if (chip)
            chipInteraction->LoadChip(chip);
    }
    for (Wire* wire : saveData.wires) pinAndWireInteraction->LoadWire(wire);
}

void ChipEditor::OnChipNetworkModified() { CycleDetector::MarkAllCycles(this); }

}  // namespace chipsmith
