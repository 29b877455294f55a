#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "editor/edits/EditHistory.h"
#include "editor/edits/EditStep.h"
#include "platform/events/Event.h"
#include "platform/math/Vector.h"

namespace chipsmith {

class Chip;
class ChipInteraction;
class ChipInterfaceEditor;
class ChipSignal;
class Node;
class PinAndWireInteraction;
class Pin;
class Wire;

// The one way the workspace's content changes: every edit the user makes (chips, wires, interface
// signals, input values) is made here, as a step of differences that the history keeps for undo
// and redo. The tools decide what the user means; this class changes the placed chips, the wires
// and the bars, and tells the circuit and the views that something changed.
//
// The parts are the chip editor's own (any may be absent in a partial workspace). Objects an edit
// takes out are parked, inactive, under `parking` until no step can bring them back.
class WorkspaceEdits {
public:
    struct Parts {
        ChipInteraction* chips = nullptr;
        PinAndWireInteraction* wires = nullptr;
        ChipInterfaceEditor* inputs = nullptr;
        ChipInterfaceEditor* outputs = nullptr;
        Node* parking = nullptr;
    };

    explicit WorkspaceEdits(Parts parts);
    ~WorkspaceEdits();
    WorkspaceEdits(const WorkspaceEdits&) = delete;
    WorkspaceEdits& operator=(const WorkspaceEdits&) = delete;

    // Raised after every edit, undo and redo, once the workspace is consistent again.
    Event<> onChanged;

    // Chips spawned from the chip bar, now put down where they are.
    void PlaceChips(std::span<Chip* const> chips, std::span<const float> depths);
    // Chips (or signals) are about to be dragged: their wires' paths are kept for the move's step.
    void NoteMoveStart(std::span<Chip* const> chips);
    // Chips dragged from `from` to where they are now (x and y); they keep their depth.
    void MoveChips(std::span<Chip* const> chips, std::span<const Vec3> from);
    void RotateChips(std::span<Chip* const> chips, float degrees);
    // Copies of the clipboard's chips, shifted by `offset`; returns them.
    std::vector<Chip*> PasteChips(std::span<Chip* const> clipboard, Vec2 offset);
    // The chips with every wire at their pins, as one step.
    void DeleteChips(std::span<Chip* const> chips);

    // A drawn wire placed between two pins; the input's old wire, if any, goes in the same step.
    void DrawWire(Wire& wire, Pin& start, Pin& end);
    void DeleteWire(Wire& wire);

    // `signals`, just made on `bar` (a group if more than one), join it.
    void AddSignals(ChipInterfaceEditor& bar, std::span<ChipSignal* const> signals);
    // Signals dragged along their bar from heights `fromY` to where they are now.
    void MoveSignals(std::span<ChipSignal* const> signals, std::span<const float> fromY);
    // Consecutive renames of the same signals make one step.
    void RenameSignals(std::span<ChipSignal* const> signals, const std::string& name);
    void RetypeSignals(std::span<ChipSignal* const> signals, int pinType);
    void SetTwosComplement(std::span<ChipSignal* const> signals, bool on);
    // The signals with their wires, as one step.
    void DeleteSignals(ChipInterfaceEditor& bar, std::span<ChipSignal* const> signals);
    // Consecutive toggles of the same input make one step.
    void ToggleInputs(std::span<ChipSignal* const> signals);

    // The next step starts afresh instead of merging into the last one.
    void SealLastStep() { history_.Seal(); }

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool Undo();
    bool Redo();
    const EditHistory& history() const { return history_; }

    // The workspace was filled or emptied outside any step (a chip reopened, a project
    // loaded): the history starts again.
    void Reset();
    // Counts the changes of what the circuit is built from (chips, signals, wires): the
    // workspace's circuit is built again only when it moved on.
    uint64_t circuitVersion() const { return circuitVersion_; }
    // Counts every edit, undo, redo and reset: equal counts mean nothing was edited between.
    uint64_t changeCount() const { return changeCount_; }
    // Chips or signals are being dragged: an edit is going on that is made only at the drop.
    bool DragGoingOn() const;
    // Ends what the user is in the middle of (placing chips, a drag, a wire being drawn, a
    // selection box) as if it never began; false when nothing was going on.
    bool CancelOperation();

    EditSelection CurrentSelection() const;

private:
    class Recorder;

    void Commit(EditStep&& step, bool mergeable);
    void Apply(const EditStep& step, bool forward);
    void ApplyChange(const EditStep::Change& change, bool forward);
    void RestoreSelection(const EditSelection& selection);
    void Notify(bool circuitChanged);
    void Release(std::vector<EditStep>& steps, bool undone);
    void CollectWires(const Chip& chip, std::vector<Wire*>& out) const;
    // Takes every wire at `chip`'s pins out, into `step`.
    void RemoveWiresAt(const Chip& chip, EditStep& step);
    // The bends of every wire at `chips`, as noted when their move began (or as they are now).
    void AddWireBends(std::span<Chip* const> chips, EditStep& step);

    std::vector<EditStep::WireBends> movingBends_;

    Parts parts_;
    EditHistory history_;
    uint64_t circuitVersion_ = 1;
    uint64_t changeCount_ = 0;
};

}  // namespace chipsmith
