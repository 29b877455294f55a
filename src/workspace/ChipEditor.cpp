/*
 * Connects the four interaction handlers of a chip editor and runs them in a fixed order each
 * frame. Awake introduces the handlers to one another and subscribes to connection changes, which
 * lead to the cycles being marked anew.
 */
#include "workspace/ChipEditor.h"

#include <memory>

#include "interaction/ChipInteraction.h"
#include "interaction/PinAndWireInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "platform/services/Log.h"
#include "workspace/WorkArea.h"
#include "workspace/chips/CycleDetector.h"

namespace chipsmith {

// Points a cloned editor at the cloned counterparts of its parts.
void ChipEditor::RemapReferences(const CloneMap& map) {
    chipImplementationHolder = map.Map(chipImplementationHolder);
    wireHolder = map.Map(wireHolder);
    inputsEditor = map.Map(inputsEditor);
    outputsEditor = map.Map(outputsEditor);
    chipInteraction = map.Map(chipInteraction);
    pinAndWireInteraction = map.Map(pinAndWireInteraction);
    workArea = map.Map(workArea);
}

void ChipEditor::Awake() {
    LOG_FAIL_IF(!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction,
                "ChipEditor '" + node().name + "' misses one of its four handlers");
    auto handlers = std::make_shared<const HandlerList>(
        HandlerList{inputsEditor, outputsEditor, chipInteraction, pinAndWireInteraction});
    // All four get the same shared list, before the wire handler receives its direct links to the
    // others.
    for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
    pinAndWireInteraction->Init(chipInteraction, inputsEditor, outputsEditor);
    pinAndWireInteraction->onConnectionChanged.Add(this, [this] { OnChipNetworkModified(); });
}

void ChipEditor::LateUpdate() {
    // With one handler missing none runs, as they work as a set.
    if (!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction) return;
    inputsEditor->OrderedUpdate();
    outputsEditor->OrderedUpdate();
    pinAndWireInteraction->OrderedUpdate();
    chipInteraction->OrderedUpdate();
}

void ChipEditor::OnChipNetworkModified() { CycleDetector::MarkAllCycles(this); }

}  // namespace chipsmith
