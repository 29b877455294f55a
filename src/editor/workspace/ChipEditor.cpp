/*
 * Joins the four handlers into one workspace and drives them. Awake hands them the shared focus
 * list and a single edits object, and subscribes to wiring changes so that cycles are marked again
 * after each. LateUpdate then runs the handlers one after another, so focus taken by an earlier
 * one is already visible to the later ones in the same frame.
 */
#include "editor/workspace/ChipEditor.h"

#include <memory>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CycleDetector.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/WorkArea.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

ChipEditor::ChipEditor() = default;

// Copies every data member except edits, which has a single owner and stays null in the copy until
// Awake. A new member must be added to this list by hand.
ChipEditor::ChipEditor(const ChipEditor& other)
    : Component(other),
      chipImplementationHolder(other.chipImplementationHolder),
      wireHolder(other.wireHolder),
      inputsEditor(other.inputsEditor),
      outputsEditor(other.outputsEditor),
      chipInteraction(other.chipInteraction),
      pinAndWireInteraction(other.pinAndWireInteraction),
      workArea(other.workArea),
      chipName(other.chipName),
      chipColour(other.chipColour),
      chipNameColour(other.chipNameColour),
      creationIndex(other.creationIndex) {}

ChipEditor::~ChipEditor() = default;

void ChipEditor::Awake() {
    LOG_FAIL_IF(!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction,
                "ChipEditor '" + node().name + "' misses one of its four handlers");
    auto handlers = std::make_shared<const HandlerList>(
        HandlerList{inputsEditor, outputsEditor, chipInteraction, pinAndWireInteraction});
    for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
    // What an edit takes out waits here, inactive, for as long as undo can bring it back.
    Node* parking = node().AddChild("Undone");
    parking->SetActive(false);
    // The handlers below receive bare pointers to this object, so it has to outlive their use of
    // them.
    edits = std::make_unique<WorkspaceEdits>(
        WorkspaceEdits::Parts{chipInteraction, pinAndWireInteraction, inputsEditor, outputsEditor, parking});
    chipInteraction->edits = edits.get();
    pinAndWireInteraction->edits = edits.get();
    inputsEditor->edits = edits.get();
    outputsEditor->edits = edits.get();
    // Reaches only the signals already in the bars at this moment.
    for (ChipInterfaceEditor* bar : {inputsEditor, outputsEditor})
        for (ChipSignal* signal : bar->signals) signal->edits = edits.get();
    pinAndWireInteraction->onConnectionChanged.Add(this, [this] { OnChipNetworkModified(); });
}

void ChipEditor::LateUpdate() {
    // Checked again because a failed Awake does not by itself keep frames from coming.
    if (!inputsEditor || !outputsEditor || !chipInteraction || !pinAndWireInteraction) return;
    inputsEditor->OrderedUpdate();
    outputsEditor->OrderedUpdate();
    pinAndWireInteraction->OrderedUpdate();
    chipInteraction->OrderedUpdate();
}

void ChipEditor::OnChipNetworkModified() { CycleDetector::MarkAllCycles(this); }

}  // namespace chipsmith
