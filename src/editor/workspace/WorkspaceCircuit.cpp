/*
 * Turns the chips and signals of an editor into a circuit definition, keeps a running Circuit made
 * from it, and copies the circuit's values back onto the chips. Sync comes before stepping: it
 * rebuilds when the editor or its circuit version has changed, then feeds in the input signals'
 * states. Show comes after and writes pins, signals and displays. The two sides are tied by
 * number: members_[c] is the chip behind component c, so members_, root_ and circuit_ are replaced
 * together, and the chips in members_ must still exist when Show runs.
 */
#include "editor/workspace/WorkspaceCircuit.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Bus.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/ScreenDisplay.h"
#include "editor/chips/SegmentDisplay.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// Shared empty lists let the helpers below return a reference even when there is no editor or it
// lacks a part.
const std::vector<Chip*>& NoChips() {
    static const std::vector<Chip*> none;
    return none;
}
const std::vector<ChipSignal*>& NoSignals() {
    static const std::vector<ChipSignal*> none;
    return none;
}

const std::vector<Chip*>& ChipsOf(const ChipEditor* editor) {
    return editor && editor->chipInteraction ? editor->chipInteraction->allChips : NoChips();
}
const std::vector<ChipSignal*>& InputsOf(const ChipEditor* editor) {
    return editor && editor->inputsEditor ? editor->inputsEditor->signals : NoSignals();
}
const std::vector<ChipSignal*>& OutputsOf(const ChipEditor* editor) {
    return editor && editor->outputsEditor ? editor->outputsEditor->signals : NoSignals();
}

// The position of `pin` among its chip's input pins.
std::optional<uint32_t> InputIndex(const Pin& pin) {
    const auto& pins = pin.chip->inputPins;
    // The stored index is used only if that slot really holds this pin; otherwise the list is
    // searched. The caller makes sure that pin.chip is set.
    if (pin.index >= 0 && static_cast<size_t>(pin.index) < pins.size() && pins[static_cast<size_t>(pin.index)] == &pin)
        return static_cast<uint32_t>(pin.index);
    const auto found = std::find(pins.begin(), pins.end(), &pin);
    if (found == pins.end()) return std::nullopt;
    return static_cast<uint32_t>(found - pins.begin());
}

}  // namespace

DefinitionBuilder WorkspaceCircuit::Describe(std::span<Chip* const> chips, std::span<ChipSignal* const> inputs,
                                             std::span<ChipSignal* const> outputs, std::vector<Chip*>& members) {
    DefinitionBuilder builder("");
    std::unordered_map<const Chip*, uint32_t> index;
    index.reserve(chips.size() + inputs.size() + outputs.size());
    members.clear();
    const auto add = [&](Chip* chip) {
        // Null entries and repeats are skipped, so a chip given in two of the lists becomes one
        // component.
        if (!chip || index.contains(chip)) return;
        const PinCounts pins{static_cast<uint16_t>(chip->inputPins.size()), static_cast<uint16_t>(chip->outputPins.size())};
        uint32_t component = 0;
        const auto* custom = chip->Kind() == ChipKind::Custom ? static_cast<const CustomChip*>(chip) : nullptr;
        // A custom chip uses its definition only if the pin counts agree. One with three input
        // pins and a definition of two goes in as a Display with the chip's own pin counts, so the
        // component's pins still line up with those Show writes to.
        if (custom && custom->definition && custom->definition->inputSignals().size() == pins.inputs &&
            custom->definition->outputSignals().size() == pins.outputs)
            component = builder.AddCustom(*custom->definition);
        else
            component = builder.AddPrimitive(custom ? ChipKind::Display : chip->Kind(), pins);
        // Later code uses the component number as a position in members, so both must grow
        // together: the first chip added is 0, the next 1.
        index.emplace(chip, component);
        members.push_back(chip);
        // A signal names the pin it becomes when the circuit is packaged.
        if (chip->Kind() == ChipKind::InputSignal && !chip->outputPins.empty() && chip->outputPins[0])
            builder.SetSignalName(component, chip->outputPins[0]->pinName);
        if (chip->Kind() == ChipKind::OutputSignal && !chip->inputPins.empty() && chip->inputPins[0])
            builder.SetSignalName(component, chip->inputPins[0]->pinName);
    };
    for (Chip* chip : chips) add(chip);
    for (ChipSignal* signal : inputs) add(signal);
    for (ChipSignal* signal : outputs) add(signal);
    // Connections wait until every component is in, because a wire may lead to a chip that was
    // added later.
    for (uint32_t c = 0; c < members.size(); ++c) {
        const Chip& chip = *members[c];
        for (uint32_t j = 0; j < chip.inputPins.size(); ++j)
            if (const Pin* pin = chip.inputPins[j]) builder.SetCyclic(c, j, pin->cyclic);
        for (uint32_t k = 0; k < chip.outputPins.size(); ++k) {
            const Pin* out = chip.outputPins[k];
            if (!out) continue;
            for (const Pin* child : out->childPins) {
                // A connection counts only when both ends agree on it: the child must name this
                // output as its parent.
                if (!child || !child->chip || child->parentPin != out) continue;
                const auto target = index.find(child->chip);
                // Wires to chips outside the given lists are left out, which lets a part of a
                // workspace be described on its own.
                if (target == index.end()) continue;
                if (const std::optional<uint32_t> j = InputIndex(*child)) builder.Connect(c, k, target->second, *j);
            }
        }
    }
    return builder;
}

// Starts with the circuit of an empty workspace, so Sync and Show find a circuit from the
// beginning.
WorkspaceCircuit::WorkspaceCircuit(RandomBits& random) : random_(random) { Rebuild(nullptr); }

void WorkspaceCircuit::Sync(const ChipEditor* editor) {
    // An editor without edits counts as version 0, so it is rebuilt only when the editor itself
    // changes.
    const uint64_t version = editor && editor->edits ? editor->edits->circuitVersion() : 0;
    if (editor != builtFor_ || version != builtVersion_) Rebuild(editor);
    const ChipDefinition& root = circuit_->root();
    // Done on each call, rebuilt or not: switching an input changes a value and not the circuit.
    // The cast relies on the definition's input signals being members of kind InputSignal.
    for (uint32_t c : root.inputSignals())
        circuit_->SetSignalValue(c, static_cast<const ChipSignal*>(members_[c])->currentState);
}

void WorkspaceCircuit::Rebuild(const ChipEditor* editor) {
    // Lets Show notice a new circuit even if its step number and receipts equal those last shown.
    ++builds_;
    builtFor_ = editor;
    builtVersion_ = editor && editor->edits ? editor->edits->circuitVersion() : 0;
    std::vector<Chip*> members;
    DefinitionBuilder builder = Describe(ChipsOf(editor), InputsOf(editor), OutputsOf(editor), members);
    std::unique_ptr<ChipDefinition> root = builder.Build();
    Sentence error;
    std::unique_ptr<Circuit> circuit = Circuit::Create(*root, random_, error);
    // On failure the error is logged and an empty circuit takes over; members is cleared to match
    // its zero components.
    if (!circuit) {
        Log::Error(error);
        root = DefinitionBuilder("").Build();
        circuit = Circuit::Create(*root, random_, error);
        members.clear();
    }
    // Maps each new component to its old number so that state survives an edit. If B is removed
    // from A, B, C, the new list A, C gets {0, 2}; a chip that was not there before gets kNone.
    // The old pointers serve only as keys and are not followed, as their chips may be gone.
    if (circuit_) {
        std::unordered_map<const Chip*, uint32_t> previous;
        previous.reserve(members_.size());
        for (uint32_t c = 0; c < members_.size(); ++c) previous.emplace(members_[c], c);
        std::vector<uint32_t> previousOf(members.size(), ChipDefinition::kNone);
        for (uint32_t c = 0; c < members.size(); ++c)
            if (const auto found = previous.find(members[c]); found != previous.end()) previousOf[c] = found->second;
        circuit->CarryOver(*circuit_, previousOf);
    }
    // The state has been carried over by now, so the old circuit can go; it is released before the
    // definition it was created from.
    circuit_ = std::move(circuit);
    root_ = std::move(root);
    members_ = std::move(members);
}

void WorkspaceCircuit::Show() {
    // Nothing is written while build, step and receipts are all as last shown, so calling this
    // every frame costs little when the circuit rests.
    if (shownBuild_ == builds_ && shownStep_ == circuit_->stepNumber() && shownReceipts_ == circuit_->receipts()) return;
    shownBuild_ = builds_;
    shownStep_ = circuit_->stepNumber();
    shownReceipts_ = circuit_->receipts();
    const ChipDefinition& root = circuit_->root();
    for (uint32_t c = 0; c < members_.size(); ++c) {
        Chip& chip = *members_[c];
        const ChipDefinition::Component& component = root.component(c);
        for (uint32_t j = 0; j < component.inputCount; ++j)
            chip.inputPins[j]->currentState = circuit_->PinValue(component.InputPin(j));
        for (uint32_t k = 0; k < component.outputCount; ++k)
            chip.outputPins[k]->currentState = circuit_->PinValue(component.OutputPin(k));
        switch (component.kind) {
            // Input signals are the source of their value: Sync reads currentState from them, so
            // it is not written back here.
            case ChipKind::InputSignal:
                break;
            case ChipKind::OutputSignal: {
                auto& signal = static_cast<ChipSignal&>(chip);
                // The value and the lit state are asked for separately, and the display follows
                // the lit state.
                signal.currentState = circuit_->SignalValue(c);
                signal.SetDisplayState(circuit_->SignalLit(c) ? 1 : 0);
                break;
            }
            case ChipKind::Bus:
                static_cast<Bus&>(chip).SetCol(circuit_->BusValue(c));
                break;
            case ChipKind::Screen: {
                auto& screen = static_cast<ScreenDisplay&>(chip);
                int rgb[3];
                // A pixel for which ScreenPixel returns false is skipped and keeps what it showed.
                for (int p = 0; p < screen::kPixels; ++p)
                    if (circuit_->ScreenPixel(c, p, rgb)) screen.ShowPixel(p, rgb[0], rgb[1], rgb[2]);
                break;
            }
            case ChipKind::SegmentDisplay: {
                auto& display = static_cast<SegmentDisplay&>(chip);
                for (int s = 0; s < kSegments; ++s) display.ShowSegment(s, circuit_->Segment(c, s));
                break;
            }
            // Other kinds have no display of their own to update; the pin states set above are
            // enough.
            default:
                break;
        }
    }
}

}  // namespace chipsmith
