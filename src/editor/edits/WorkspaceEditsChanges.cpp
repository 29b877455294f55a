// How a step's differences are made and taken back, and what is freed when no step can bring
// an object back.

#include "editor/edits/WorkspaceEdits.h"

#include <algorithm>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

namespace {

// The index is clamped to the list's length, so a place recorded when the list was longer still
// gives a valid insert: index 5 in a list of 3 appends.
template <typename T>
void InsertAt(std::vector<T*>& list, size_t index, T* item) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), item);
}

}  // namespace

// Makes one difference, or takes it back. For the three membership kinds, added == forward means
// the object must end up present: doing an addition (true, true) and undoing a removal (false,
// false) both put it in, while the two mixed cases take it out. The other kinds hold both values
// and pick the after or before one. Chip and wire memberships dereference parts_.chips and
// parts_.wires unchecked, so those parts must exist before such a change is applied.
void WorkspaceEdits::ApplyChange(const EditStep::Change& change, bool forward) {
    if (const auto* c = std::get_if<EditStep::ChipMembership>(&change)) {
        ChipInteraction& chips = *parts_.chips;
        Node& node = c->chip->node();
        if (c->added == forward) {
            node.SetParent(c->holder);
            node.SetActive(true);
            InsertAt(chips.allChips, c->index, c->chip);
        } else {
            std::erase(chips.allChips, c->chip);
            // The selection holds the same pointer as the full list, so the chip must leave both,
            // or the selection would go on naming a parked chip.
            std::erase(chips.selectedChips, c->chip);
            if (parts_.wires) parts_.wires->ForgetChip(*c->chip);
            // Out of the hit index at once: nothing may pick a chip that is gone.
            node.SetActive(false);
            // Parked with its own transform untouched, to come back exactly where it was.
            node.SetParent(parts_.parking);
        }
    } else if (const auto* w = std::get_if<EditStep::WireMembership>(&change)) {
        PinAndWireInteraction& tool = *parts_.wires;
        if (w->added == forward) {
            // The link is put back by hand on both pins, because childIndex restores the input's
            // old place among the output's children. The link is made even when w->wire is null;
            // the wire's own node, list and map entries are then skipped.
            InsertAt(w->output->childPins, w->childIndex, w->input);
            w->input->parentPin = w->output;
            if (w->wire) {
                w->wire->node().SetParent(tool.wireHolder);
                w->wire->node().SetActive(true);
                InsertAt(tool.allWires, w->wireIndex, w->wire);
                tool.wiresByChipInputPin[w->input] = w->wire;
            }
        } else {
            Pin::RemoveConnection(w->output, w->input);
            if (w->wire) {
                std::erase(tool.allWires, w->wire);
                // The map has one wire per input pin, so the entry is erased only while it still
                // names this wire; an entry that has passed to another wire on the same pin is
                // left alone.
                if (auto it = tool.wiresByChipInputPin.find(w->input); it != tool.wiresByChipInputPin.end() && it->second == w->wire)
                    tool.wiresByChipInputPin.erase(it);
                tool.ForgetWire(*w->wire);
                w->wire->node().SetActive(false);
                w->wire->node().SetParent(parts_.parking);
            }
        }
    } else if (const auto* s = std::get_if<EditStep::SignalMembership>(&change)) {
        ChipInterfaceEditor& bar = *s->bar;
        ChipSignal* signal = s->signal;
        if (s->added == forward) {
            signal->edits = this;
            signal->node().SetParent(bar.signalHolder);
            signal->node().SetActive(true);
            InsertAt(bar.signals, s->index, signal);
            // A groupID of -1 means no group. The [] creates the group's list when it is absent,
            // which is needed because the removing branch erases a group along with its last
            // member.
            if (signal->groupID != -1) bar.groupsByID[signal->groupID].push_back(signal);
        } else {
            std::erase(bar.signals, signal);
            // Looked up with find rather than [], so that removing an ungrouped signal doesn't
            // leave an empty list behind under -1.
            if (auto group = bar.groupsByID.find(signal->groupID); group != bar.groupsByID.end()) {
                std::erase(group->second, signal);
                if (group->second.empty()) bar.groupsByID.erase(group);
            }
            bar.ForgetSignal(*signal);
            if (parts_.wires) parts_.wires->ForgetChip(*signal);
            signal->node().SetActive(false);
            signal->node().SetParent(parts_.parking);
        }
    } else if (const auto* p = std::get_if<EditStep::ChipPose>(&change)) {
        Node& node = p->chip->node();
        node.SetPosition(forward ? p->positionAfter : p->positionBefore);
        node.SetLocalRotation(forward ? p->rotationAfter : p->rotationBefore);
    } else if (const auto* q = std::get_if<EditStep::SignalProperties>(&change)) {
        ChipSignal& signal = *q->signal;
        signal.UpdateSignalName(forward ? q->nameAfter : q->nameBefore);
        signal.pinType = forward ? q->typeAfter : q->typeBefore;
        signal.useTwosComplement = forward ? q->twosComplementAfter : q->twosComplementBefore;
    } else if (const auto* v = std::get_if<EditStep::InputValue>(&change)) {
        v->signal->currentState = forward ? v->after : v->before;
        // The state and its display are set separately, so both must change together or the signal
        // would show a value it no longer holds.
        v->signal->SetDisplayState(v->signal->currentState);
    } else if (const auto* b = std::get_if<EditStep::WireBends>(&change)) {
        const std::vector<Vec2>& path = forward ? b->after : b->before;
        // A path needs at least two points to be a line; a shorter one is ignored and the wire
        // keeps the anchor points it has.
        if (path.size() >= 2) b->wire->SetAnchorPoints(path);
    }
}

// Undoing walks the changes backwards, since a recorded index fits the list as it stood when that
// change was made. Take A, B, C with A removed at index 0, then B at index 0: going backwards, B
// returns at 0 (B, C) and then A at 0 (A, B, C). Going forwards would give B, A, C.
void WorkspaceEdits::Apply(const EditStep& step, bool forward) {
    if (forward) {
        for (const EditStep::Change& change : step.changes) ApplyChange(change, true);
    } else {
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) ApplyChange(*it, false);
    }
}

// Run this after the step's changes, not before: chips are checked against allChips as it stands
// now, and one that isn't in it is dropped, so the selection can't point at a parked chip. The
// order of the recorded selection is kept.
void WorkspaceEdits::RestoreSelection(const EditSelection& selection) {
    if (parts_.chips) {
        auto& chosen = parts_.chips->selectedChips;
        chosen.clear();
        for (Chip* chip : selection.chips)
            if (std::find(parts_.chips->allChips.begin(), parts_.chips->allChips.end(), chip) != parts_.chips->allChips.end())
                chosen.push_back(chip);
    }
    if (parts_.inputs) parts_.inputs->ShowSelection(selection.inputSignals);
    if (parts_.outputs) parts_.outputs->ShowSelection(selection.outputSignals);
}

// A done step is the only way back for what it took out; an undone one for what it brought in.
void WorkspaceEdits::Release(std::vector<EditStep>& steps, bool undone) {
    // Destroys just the parked side of each membership. With undone false, that is what the steps
    // removed (added == false); with undone true, what they had added. Objects on the other side
    // are in use in the workspace and must not be touched, so all steps passed in one call have to
    // be in the same state. Poses, properties, values and bends own no node and leave parked null.
    for (EditStep& step : steps) {
        for (const EditStep::Change& change : step.changes) {
            Node* parked = nullptr;
            if (const auto* c = std::get_if<EditStep::ChipMembership>(&change); c && c->added == undone)
                parked = &c->chip->node();
            else if (const auto* w = std::get_if<EditStep::WireMembership>(&change); w && w->wire && w->added == undone)
                parked = &w->wire->node();
            else if (const auto* s = std::get_if<EditStep::SignalMembership>(&change); s && s->added == undone)
                parked = &s->signal->node();
            if (parked) Destroy(parked);
        }
    }
    // The steps hold plain pointers to what was just destroyed, so they must go too; applying one
    // afterwards would reach freed objects.
    steps.clear();
}

}  // namespace chipsmith
