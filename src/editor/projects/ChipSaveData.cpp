/*
 * Collects what a save needs from a chip editor into one flat list of components and a list of
 * wires, either for a named chip or for the unfinished workspace. A component's place in the list
 * is the index by which the files refer to it, so the order of assembly here decides the
 * numbering. For a named chip, the pins driven by clocks are first moved over to a single input
 * signal. That leaves the live workspace altered until the caller ends with either
 * CommitClockReplacement or RevertClockReplacement.
 */
#include "editor/projects/ChipSaveData.h"

#include <algorithm>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Clock.h"
#include "editor/chips/InputSignal.h"
#include "editor/chips/Pin.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// Highest first; equal heights keep their order.
void SortTopDown(std::vector<ChipSignal*>& signals) {
    std::stable_sort(signals.begin(), signals.end(), [](const ChipSignal* a, const ChipSignal* b) {
        // Strictly-less on swapped arguments gives descending order: heights 1, 3, 2 become 3, 2,
        // 1.
        return b->node().Position().y < a->node().Position().y;
    });
}

}  // namespace

ChipSaveData::ChipSaveData(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder,
                           const std::optional<std::string>& chipSaveDataName) {
    // A given name wins even when it is empty, which selects the unfinished workspace; only
    // nullopt falls back to the editor's own name.
    chipName = chipSaveDataName ? *chipSaveDataName : chipEditor.chipName;
    chipColour = chipEditor.chipColour;
    chipNameColour = chipEditor.chipNameColour;
    creationIndex = chipEditor.creationIndex;
    if (chipName.empty() && chipEditor.workArea) workArea = chipEditor.workArea->Size();
    LOG_FAIL_IF(!chipEditor.inputsEditor || !chipEditor.outputsEditor || !chipEditor.chipInteraction ||
                    !chipEditor.pinAndWireInteraction,
                "ChipSaveData: the chip editor misses one of its handlers");

    // Must come before ReplaceClocks, which takes the last input in the list as the lowest one.
    SortTopDown(chipEditor.inputsEditor->signals);
    // A chip's file gives its clocks one input, since a packaged chip is clocked from outside;
    // the unfinished workspace (the empty name) keeps them, to come back as they were.
    if (!chipName.empty()) ReplaceClocks(chipEditor, inputSignalTemplate, signalHolder);
    SortTopDown(chipEditor.outputsEditor->signals);

    const auto& inputs = chipEditor.inputsEditor->signals;
    const auto& outputs = chipEditor.outputsEditor->signals;
    const auto& chips = chipEditor.chipInteraction->allChips;
    // With two inputs, one output, three placed chips and no clocks, the inputs get indices 0 and
    // 1, the output 2 and the chips 3 to 5.
    componentChips.reserve(inputs.size() + outputs.size() + chips.size());
    componentChips.insert(componentChips.end(), inputs.begin(), inputs.end());
    componentChips.insert(componentChips.end(), outputs.begin(), outputs.end());
    componentChips.insert(componentChips.end(), chips.begin(), chips.end());
    const auto& allWires = chipEditor.pinAndWireInteraction->allWires;
    wires.assign(allWires.begin(), allWires.end());
    // Set last, so that leaving early over a missing handler keeps it false and the save is
    // refused.
    complete = true;
}

ChipSaveData ChipSaveData::OfWorkspace(const ChipEditor& chipEditor) {
    ChipSaveData data;
    data.chipColour = chipEditor.chipColour;
    data.chipNameColour = chipEditor.chipNameColour;
    data.creationIndex = chipEditor.creationIndex;
    if (chipEditor.workArea) data.workArea = chipEditor.workArea->Size();
    // The caller gets the colours and index but no components, with `complete` still false.
    if (!chipEditor.inputsEditor || !chipEditor.outputsEditor || !chipEditor.chipInteraction ||
        !chipEditor.pinAndWireInteraction)
        return data;
    // Copies, unlike the references in the constructor, so the sorting below leaves the bars
    // alone.
    std::vector<ChipSignal*> inputs = chipEditor.inputsEditor->signals;
    std::vector<ChipSignal*> outputs = chipEditor.outputsEditor->signals;
    SortTopDown(inputs);
    SortTopDown(outputs);
    const auto& chips = chipEditor.chipInteraction->allChips;
    data.componentChips.insert(data.componentChips.end(), inputs.begin(), inputs.end());
    data.componentChips.insert(data.componentChips.end(), outputs.begin(), outputs.end());
    data.componentChips.insert(data.componentChips.end(), chips.begin(), chips.end());
    const auto& allWires = chipEditor.pinAndWireInteraction->allWires;
    data.wires.assign(allWires.begin(), allWires.end());
    data.complete = true;
    return data;
}

void ChipSaveData::ReplaceClocks(ChipEditor& chipEditor, const ChipSignal* inputSignalTemplate, Node* signalHolder) {
    for (Chip* chip : chipEditor.chipInteraction->allChips) {
        auto* clock = dynamic_cast<Clock*>(chip);
        // A clock without an output pin drives nothing that could be moved, so it is left out of
        // the replacement.
        if (!clock || clock->outputPins.empty() || !clock->outputPins[0]) continue;
        replacedClocks.push_back(clock);
        // `clockChildren_` runs parallel to `replacedClocks` and is a copy, so it still tells
        // which clock drove which pin once the connections have moved. Clocks driving p, q and r,
        // s give two lists here, but one list p, q, r, s in `clockDrivenPins`.
        clockChildren_.push_back(clock->outputPins[0]->childPins);
        clockDrivenPins.insert(clockDrivenPins.end(), clock->outputPins[0]->childPins.begin(),
                               clock->outputPins[0]->childPins.end());
    }
    // Without clocks no input is made, and `clockInput` stays null, which makes a later revert do
    // nothing.
    if (replacedClocks.empty()) return;
    if (!inputSignalTemplate || !inputSignalTemplate->node().GetComponent<InputSignal>()) {
        // The clocks stay as they are, written as clocks.
        replacedClocks.clear();
        // Emptied together with `replacedClocks`, so that a later commit destroys no clock.
        clockChildren_.clear();
        clockDrivenPins.clear();
        Log::Error("ChipSaveData: no input signal template to replace the clocks with");
        return;
    }

    auto& inputs = chipEditor.inputsEditor->signals;
    Node* copy = Instantiate(inputSignalTemplate->node(), signalHolder);
    // Below the lowest input, so the bar's own order (top to bottom) agrees with the pin order.
    if (!inputs.empty()) {
        // If the lowest input is at height -1.5, the new one goes to -2.0.
        const Vec3 lowest = inputs.back()->node().Position();
        copy->SetPosition({lowest.x, lowest.y - 0.5f, lowest.z});
    }
    copy->SetActive(true);
    clockInput = copy->GetComponent<InputSignal>();
    LOG_FAIL_IF(!clockInput || clockInput->outputPins.empty(), "ChipSaveData: the input signal template has no output pin");
    clockInput->UpdateSignalName("CLOCK");
    Pin* clockOutput = clockInput->outputPins[0];
    // Each pin moves from its clock to the CLOCK input; RevertClockReplacement moves it back.
    for (size_t i = 0; i < replacedClocks.size(); ++i)
        for (Pin* pin : clockChildren_[i]) {
            Pin::RemoveConnection(replacedClocks[i]->outputPins[0], pin);
            Pin::MakeConnection(clockOutput, pin);
        }
    // Appending keeps the list sorted, as the new input was placed below the last one.
    inputs.push_back(clockInput);
}

void ChipSaveData::CommitClockReplacement() {
    // Call this only after the files are written: a revert needs the clocks' output pins to
    // reconnect to.
    for (Clock* clock : replacedClocks) Destroy(&clock->node());
}

void ChipSaveData::RevertClockReplacement(ChipEditor& chipEditor) {
    // Null when no clock was replaced or the replacement was already reverted, so a failing save
    // can call this without checking.
    if (!clockInput) return;
    Pin* clockOutput = clockInput->outputPins[0];
    for (size_t i = 0; i < replacedClocks.size(); ++i)
        for (Pin* pin : clockChildren_[i]) {
            Pin::RemoveConnection(clockOutput, pin);
            Pin::MakeConnection(replacedClocks[i]->outputPins[0], pin);
        }
    // The bar must drop its pointer before the input's node is destroyed.
    if (chipEditor.inputsEditor) std::erase(chipEditor.inputsEditor->signals, clockInput);
    // Destruction waits for the end of the frame; deactivating takes the input out of the scene at
    // once.
    clockInput->node().SetActive(false);
    Destroy(&clockInput->node());
    clockInput = nullptr;
}

}  // namespace chipsmith
