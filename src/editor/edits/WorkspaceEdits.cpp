/*
 * Turns user edits into recorded steps and carries them out. An edit opens an EditStep with the
 * current selection, appends its changes, usually running each through ApplyChange at once, and
 * hands the step to Commit, which merges it into the last step or pushes it to the history and
 * then notifies. Undo and Redo fetch a step from the history and run the same records through
 * Apply. movingBends_ carries wire paths from NoteMoveStart to the edit that ends the drag, so it
 * is emptied whenever a step is committed, undone or redone.
 */
#include "editor/edits/WorkspaceEdits.h"

#include <algorithm>
#include <cmath>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/MathUtility.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// Gives list.size() when the item is not in the list, so a result is a real position only for an
// item known to be there.
template <typename T>
size_t IndexOf(const std::vector<T*>& list, const T* item) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

// The signal's properties as they are, before and after alike until the edit sets its part.
EditStep::SignalProperties PropertiesOf(ChipSignal& s) {
    return {&s, s.signalName, s.signalName, s.pinType, s.pinType, s.useTwosComplement, s.useTwosComplement};
}

// Steps can merge only when they are of the same kind and touch the same signals in the same
// order. A change that is neither signal properties nor an input value makes the answer false,
// which keeps moves, wires and memberships from merging.
bool SameTargets(const EditStep& a, const EditStep& b) {
    if (a.kind != b.kind || a.changes.size() != b.changes.size()) return false;
    for (size_t i = 0; i < a.changes.size(); ++i) {
        const auto* x = std::get_if<EditStep::SignalProperties>(&a.changes[i]);
        const auto* y = std::get_if<EditStep::SignalProperties>(&b.changes[i]);
        const auto* v = std::get_if<EditStep::InputValue>(&a.changes[i]);
        const auto* w = std::get_if<EditStep::InputValue>(&b.changes[i]);
        if (x && y && x->signal == y->signal) continue;
        if (v && w && v->signal == w->signal) continue;
        return false;
    }
    return true;
}

// Keeps the first step's starting values and takes the second's results.
void Merge(EditStep& into, const EditStep& next) {
    for (size_t i = 0; i < into.changes.size(); ++i) {
        if (auto* p = std::get_if<EditStep::SignalProperties>(&into.changes[i])) {
            const auto& n = std::get<EditStep::SignalProperties>(next.changes[i]);
            p->nameAfter = n.nameAfter;
            p->typeAfter = n.typeAfter;
            p->twosComplementAfter = n.twosComplementAfter;
        } else if (auto* v = std::get_if<EditStep::InputValue>(&into.changes[i])) {
            v->after = std::get<EditStep::InputValue>(next.changes[i]).after;
        }
    }
}

}  // namespace

WorkspaceEdits::WorkspaceEdits(Parts parts) : parts_(parts) {
    LOG_FAIL_IF(!parts_.parking, "WorkspaceEdits: no parking holder; removed objects cannot be kept for undo");
}

WorkspaceEdits::~WorkspaceEdits() = default;

// An absent part simply leaves its list empty.
EditSelection WorkspaceEdits::CurrentSelection() const {
    EditSelection selection;
    if (parts_.chips) selection.chips = parts_.chips->selectedChips;
    if (parts_.inputs) selection.inputSignals = parts_.inputs->selectedSignals;
    if (parts_.outputs) selection.outputSignals = parts_.outputs->selectedSignals;
    return selection;
}

// Looks wires up by their input pin: an output pin may feed several inputs, so its children are
// asked one by one, while an input pin has at most one parent. The search in `out` keeps a wire
// between two collected chips from being listed twice.
void WorkspaceEdits::CollectWires(const Chip& chip, std::vector<Wire*>& out) const {
    if (!parts_.wires) return;
    auto collect = [&](const Pin* pin) {
        Wire* wire = parts_.wires->GetWire(pin);
        if (wire && std::find(out.begin(), out.end(), wire) == out.end()) out.push_back(wire);
    };
    for (const Pin* pin : chip.outputPins)
        for (const Pin* child : pin->childPins) collect(child);
    for (const Pin* pin : chip.inputPins)
        if (pin->parentPin) collect(pin);
}

bool WorkspaceEdits::DragGoingOn() const {
    if (parts_.chips && parts_.chips->currentState == ChipInteraction::State::MovingOldChips) return true;
    return (parts_.inputs && parts_.inputs->isDragging) || (parts_.outputs && parts_.outputs->isDragging);
}

bool WorkspaceEdits::CancelOperation() {
    // Each part is asked even after one has cancelled, since an early return would leave the
    // others in the middle of their operation. The noted paths go only if something was really
    // cancelled.
    bool cancelled = false;
    if (parts_.wires && parts_.wires->CancelOperation()) cancelled = true;
    if (parts_.chips && parts_.chips->CancelOperation()) cancelled = true;
    for (ChipInterfaceEditor* bar : {parts_.inputs, parts_.outputs})
        if (bar && bar->CancelDrag()) cancelled = true;
    if (cancelled) movingBends_.clear();
    return cancelled;
}

void WorkspaceEdits::NoteMoveStart(std::span<Chip* const> chips) {
    movingBends_.clear();
    std::vector<Wire*> wires;
    for (const Chip* chip : chips) CollectWires(*chip, wires);
    // Copies the bends now, because by the time the drag ends the wires have followed their pins
    // and the starting path is gone.
    for (Wire* wire : wires) movingBends_.push_back({wire, wire->anchorPoints, {}});
}

void WorkspaceEdits::AddWireBends(std::span<Chip* const> chips, EditStep& step) {
    std::vector<Wire*> wires;
    for (const Chip* chip : chips) CollectWires(*chip, wires);
    for (Wire* wire : wires) {
        // A wire noted at the start of the drag gives its path from then; one that was not noted,
        // as in a rotation without a drag, gives its present path. `after` stays empty until the
        // step is undone.
        const auto noted = std::find_if(movingBends_.begin(), movingBends_.end(), [&](const auto& b) { return b.wire == wire; });
        step.changes.emplace_back(EditStep::WireBends{wire, noted != movingBends_.end() ? noted->before : wire->anchorPoints, {}});
    }
    movingBends_.clear();
}

void WorkspaceEdits::RemoveWiresAt(const Chip& chip, EditStep& step) {
    // Collected into a list of its own first, since taking a wire out changes the pin connections
    // that CollectWires walks. Without a wire handler the list is empty, so the loop never reaches
    // the null pointer.
    std::vector<Wire*> wires;
    CollectWires(chip, wires);
    for (Wire* wire : wires) {
        Pin* input = wire->ChipInputPin();
        Pin* output = wire->ChipOutputPin();
        // Both indices are read before ApplyChange takes the wire out; they are the places it must
        // return to.
        step.changes.emplace_back(EditStep::WireMembership{wire, output, input, IndexOf(output->childPins, input),
                                                           IndexOf(parts_.wires->allWires, wire), false});
        ApplyChange(step.changes.back(), true);
    }
}

// ---- The steps. Each records its changes while making them, then commits.

void WorkspaceEdits::PlaceChips(std::span<Chip* const> chips, std::span<const float> depths) {
    LOG_FAIL_IF(!parts_.chips || chips.size() != depths.size(), "WorkspaceEdits: PlaceChips needs the chip handler and a depth per chip");
    EditStep step{EditStep::Kind::PlaceChips, chips.size(), {}, CurrentSelection(), {}};
    for (size_t i = 0; i < chips.size(); ++i) {
        Node& node = chips[i]->node();
        const Vec3 p = node.Position();
        node.SetPosition({p.x, p.y, depths[i]});
        // The index is the list's size at this moment, so each chip has to be applied before the
        // next is recorded: with 5 chips placed, two new ones get 5 and 6.
        step.changes.emplace_back(EditStep::ChipMembership{chips[i], parts_.chips->allChips.size(), true, parts_.chips->chipHolder});
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::MoveChips(std::span<Chip* const> chips, std::span<const Vec3> from) {
    LOG_FAIL_IF(chips.size() != from.size(), "WorkspaceEdits: MoveChips needs a start for every chip");
    EditStep step{EditStep::Kind::MoveChips, chips.size(), {}, CurrentSelection(), {}};
    AddWireBends(chips, step);
    for (size_t i = 0; i < chips.size(); ++i) {
        Node& node = chips[i]->node();
        const Vec3 p = node.Position();
        const float r = node.LocalRotation();
        // The drag may have changed the depth, so the end pose takes z from the start: a chip
        // dragged from (1, 2, 0.5) to (4, 2, -3) ends at (4, 2, 0.5). Rotation is the same before
        // and after.
        step.changes.emplace_back(EditStep::ChipPose{chips[i], from[i], {p.x, p.y, from[i].z}, r, r});
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::RotateChips(std::span<Chip* const> chips, float degrees) {
    if (chips.empty()) return;
    EditStep step{EditStep::Kind::RotateChips, chips.size(), {}, CurrentSelection(), {}};
    // Must come before the loop: turning a chip moves its pins, and the paths read afterwards
    // would no longer be the old ones.
    AddWireBends(chips, step);
    for (Chip* chip : chips) {
        Node& node = chip->node();
        const float r = node.LocalRotation();
        step.changes.emplace_back(EditStep::ChipPose{chip, node.Position(), node.Position(), r, MathUtility::NormalisedRotation(r + degrees)});
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

std::vector<Chip*> WorkspaceEdits::PasteChips(std::span<Chip* const> clipboard, Vec2 offset) {
    std::vector<Chip*> pasted;
    LOG_FAIL_IF_V(!parts_.chips || !parts_.chips->chipHolder, "WorkspaceEdits: no chip holder; nothing was pasted", pasted);
    EditStep step{EditStep::Kind::PasteChips, clipboard.size(), {}, CurrentSelection(), {}};
    for (Chip* clip : clipboard) {
        const Node& node = clip->node();
        const Vec3 pos = node.Position();
        Node* copy = Instantiate(node, parts_.chips->chipHolder, {pos.x + offset.x, pos.y + offset.y, pos.z}, node.Rotation());
        copy->SetActive(true);
        Chip* chip = copy->GetComponent<Chip>();
        // The copy must not keep links to the pins of the chip it was made from; pasted chips
        // start unconnected.
        chip->ResetConnections();
        step.changes.emplace_back(EditStep::ChipMembership{chip, parts_.chips->allChips.size(), true, parts_.chips->chipHolder});
        ApplyChange(step.changes.back(), true);
        pasted.push_back(chip);
    }
    // The step took its selection before this line, so undoing the paste can select again what was
    // selected earlier.
    parts_.chips->selectedChips = pasted;
    Commit(std::move(step), false);
    return pasted;
}

void WorkspaceEdits::DeleteChips(std::span<Chip* const> chips) {
    if (chips.empty() || !parts_.chips) return;
    EditStep step{EditStep::Kind::DeleteChips, chips.size(), {}, CurrentSelection(), {}};
    // Goes from last to first, and each index is read after the earlier removals. Deleting B and C
    // from A, B, C records C at 2 and then B at 1; undo runs backwards and puts B at 1, then C at
    // 2.
    for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
        Chip* chip = *it;
        // Wires go before their chip, so that undo, in reverse, has the chip back before it
        // reconnects its pins. A wire between two deleted chips is recorded once, with the chip
        // reached first.
        RemoveWiresAt(*chip, step);
        parts_.chips->onDeleteChip.Invoke(chip);
        step.changes.emplace_back(EditStep::ChipMembership{chip, IndexOf(parts_.chips->allChips, chip), false, chip->node().Parent()});
        ApplyChange(step.changes.back(), true);
    }
    parts_.chips->selectedChips.clear();
    Commit(std::move(step), false);
}

void WorkspaceEdits::DrawWire(Wire& wire, Pin& start, Pin& end) {
    LOG_FAIL_IF(!parts_.wires || !Pin::IsValidConnection(&start, &end), "WorkspaceEdits: a wire joins an input and an output");
    // The user may draw from either end, so the pins are sorted by type here; the changes below
    // always name output and input, not start and end.
    Pin* input = start.pinType == Pin::PinType::ChipInput ? &start : &end;
    Pin* output = input == &start ? &end : &start;
    EditStep step{EditStep::Kind::DrawWire, 1, {}, CurrentSelection(), {}};
    // An input takes one driver, so its old wire leaves before the new one joins. Redo then meets
    // the changes in the same order.
    if (Wire* old = parts_.wires->GetWire(input)) {
        step.changes.emplace_back(EditStep::WireMembership{old, old->ChipOutputPin(), input,
                                                           IndexOf(old->ChipOutputPin()->childPins, input),
                                                           IndexOf(parts_.wires->allWires, old), false});
        ApplyChange(step.changes.back(), true);
    }
    // A connection without a wire of its own would leave the input with two drivers.
    if (Pin* driver = input->parentPin; driver && driver != output) {
        // The null wire marks a change to the pin connection alone, which is why its wire index is
        // just 0.
        step.changes.emplace_back(EditStep::WireMembership{nullptr, driver, input, IndexOf(driver->childPins, input), 0, false});
        ApplyChange(step.changes.back(), true);
    }
    wire.Place(&end);
    // The sizes are read after the removals above. If the old wire came from this same output, its
    // child list is already one shorter, and the new index fits that shorter list.
    step.changes.emplace_back(
        EditStep::WireMembership{&wire, output, input, output->childPins.size(), parts_.wires->allWires.size(), true});
    ApplyChange(step.changes.back(), true);
    Commit(std::move(step), false);
}

void WorkspaceEdits::DeleteWire(Wire& wire) {
    LOG_FAIL_IF(!parts_.wires, "WorkspaceEdits: no wire handler");
    Pin* input = wire.ChipInputPin();
    Pin* output = wire.ChipOutputPin();
    EditStep step{EditStep::Kind::DeleteWire, 1, {}, CurrentSelection(), {}};
    step.changes.emplace_back(EditStep::WireMembership{&wire, output, input,
                                                       output && input ? IndexOf(output->childPins, input) : 0,
                                                       IndexOf(parts_.wires->allWires, &wire), false});
    ApplyChange(step.changes.back(), true);
    Commit(std::move(step), false);
}

void WorkspaceEdits::AddSignals(ChipInterfaceEditor& bar, std::span<ChipSignal* const> signals) {
    EditStep step{EditStep::Kind::AddSignals, signals.size(), {}, CurrentSelection(), {}};
    for (ChipSignal* signal : signals) {
        step.changes.emplace_back(EditStep::SignalMembership{&bar, signal, bar.signals.size(), true});
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::MoveSignals(std::span<ChipSignal* const> signals, std::span<const float> fromY) {
    LOG_FAIL_IF(signals.size() != fromY.size(), "WorkspaceEdits: MoveSignals needs a start for every signal");
    EditStep step{EditStep::Kind::MoveSignals, signals.size(), {}, CurrentSelection(), {}};
    std::vector<Chip*> moving(signals.begin(), signals.end());
    AddWireBends(moving, step);
    // A press and release on a group moves it by rounding only: that is no move.
    constexpr float kNoMove = 1e-4f;
    bool moved = false;
    // One signal over the threshold makes the whole group count as moved. From a height of 2,
    // ending at 2.00005 is no move, while ending at 2.001 is.
    for (size_t i = 0; i < signals.size(); ++i) moved = moved || std::abs(signals[i]->node().Position().y - fromY[i]) > kNoMove;
    if (!moved) {
        for (size_t i = 0; i < signals.size(); ++i) {
            Node& node = signals[i]->node();
            const Vec3 p = node.Position();
            // Puts the exact starting heights back, so that repeated clicks cannot add up to a
            // drift. No step is made and no event is raised.
            node.SetPosition({p.x, fromY[i], p.z});
        }
        return;
    }
    for (size_t i = 0; i < signals.size(); ++i) {
        Node& node = signals[i]->node();
        const Vec3 p = node.Position();
        const float r = node.LocalRotation();
        // Not passed to ApplyChange, as the drag has already left the signals at their end pose.
        // Only y differs from the start, so x and z come from the present position.
        step.changes.emplace_back(EditStep::ChipPose{signals[i], {p.x, fromY[i], p.z}, p, r, r});
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::RenameSignals(std::span<ChipSignal* const> signals, const std::string& name) {
    EditStep step{EditStep::Kind::RenameSignals, signals.size(), {}, CurrentSelection(), {}};
    for (ChipSignal* signal : signals) {
        EditStep::SignalProperties change = PropertiesOf(*signal);
        change.nameAfter = name;
        step.changes.emplace_back(change);
        ApplyChange(step.changes.back(), true);
    }
    // Mergeable, so typing a name letter by letter does not fill the history with one step per
    // letter.
    Commit(std::move(step), true);
}

void WorkspaceEdits::RetypeSignals(std::span<ChipSignal* const> signals, int pinType) {
    EditStep step{EditStep::Kind::RetypeSignals, signals.size(), {}, CurrentSelection(), {}};
    for (ChipSignal* signal : signals) {
        EditStep::SignalProperties change = PropertiesOf(*signal);
        // 0 means Input and every other number becomes Output.
        change.typeAfter = pinType == 0 ? ChipSignal::PinType::Input : ChipSignal::PinType::Output;
        step.changes.emplace_back(change);
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::SetTwosComplement(std::span<ChipSignal* const> signals, bool on) {
    EditStep step{EditStep::Kind::SetTwosComplement, signals.size(), {}, CurrentSelection(), {}};
    for (ChipSignal* signal : signals) {
        EditStep::SignalProperties change = PropertiesOf(*signal);
        change.twosComplementAfter = on;
        step.changes.emplace_back(change);
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::DeleteSignals(ChipInterfaceEditor& bar, std::span<ChipSignal* const> signals) {
    if (signals.empty()) return;
    EditStep step{EditStep::Kind::DeleteSignals, signals.size(), {}, CurrentSelection(), {}};
    // Last to first with the wires taken out before their signal, for the same reasons as in
    // DeleteChips.
    for (auto it = signals.rbegin(); it != signals.rend(); ++it) {
        ChipSignal* signal = *it;
        RemoveWiresAt(*signal, step);
        bar.onDeleteChip.Invoke(signal);
        step.changes.emplace_back(EditStep::SignalMembership{&bar, signal, IndexOf(bar.signals, signal), false});
        ApplyChange(step.changes.back(), true);
    }
    Commit(std::move(step), false);
}

void WorkspaceEdits::ToggleInputs(std::span<ChipSignal* const> signals) {
    EditStep step{EditStep::Kind::ToggleInput, 0, {}, CurrentSelection(), {}};
    for (ChipSignal* signal : signals) {
        // Only input signals at exactly 0 or 1 can be flipped; others are passed over and not
        // counted. The new value is 1 minus the old, so 0 gives 1 and 1 gives 0.
        if (signal->pinType != ChipSignal::PinType::Input || (signal->currentState != 0 && signal->currentState != 1))
            continue;
        step.changes.emplace_back(EditStep::InputValue{signal, signal->currentState, 1 - signal->currentState});
        ApplyChange(step.changes.back(), true);
        ++step.count;
    }
    // When nothing could be flipped no step is made, which also leaves the steps waiting for redo
    // untouched.
    if (!step.changes.empty()) Commit(std::move(step), true);
}

void WorkspaceEdits::Notify(bool circuitChanged) {
    // The counters move before the events, so a listener that compares versions already sees the
    // new ones. The wires' event comes before onChanged.
    ++changeCount_;
    if (circuitChanged) ++circuitVersion_;
    if (circuitChanged && parts_.wires) parts_.wires->onConnectionChanged.Invoke();
    onChanged.Invoke();
}

namespace {

// Only chips, wires and signals joining or leaving count. Moves, renames, retypes and input
// toggles leave circuitVersion_ as it is.
bool ChangesCircuit(const EditStep& step) {
    return std::any_of(step.changes.begin(), step.changes.end(), [](const EditStep::Change& c) {
        return std::holds_alternative<EditStep::ChipMembership>(c) || std::holds_alternative<EditStep::WireMembership>(c) ||
               std::holds_alternative<EditStep::SignalMembership>(c);
    });
}

// Each bar is told once per step, however many of its signals joined or left: deleting a group of
// four raises one event.
void NotifyBars(const EditStep& step) {
    std::vector<ChipInterfaceEditor*> bars;
    for (const EditStep::Change& c : step.changes)
        if (const auto* s = std::get_if<EditStep::SignalMembership>(&c); s && std::find(bars.begin(), bars.end(), s->bar) == bars.end())
            bars.push_back(s->bar);
    for (ChipInterfaceEditor* bar : bars) bar->onChipsAddedOrDeleted.Invoke();
}

}  // namespace

void WorkspaceEdits::Commit(EditStep&& step, bool mergeable) {
    // Paths noted at the start of a drag serve only the move that ends it.
    movingBends_.clear();
    // Read here, along with the bars, because Push below moves the step's contents away.
    const bool circuit = ChangesCircuit(step);
    NotifyBars(step);
    EditStep* last = mergeable ? history_.MergeCandidate() : nullptr;
    if (last && SameTargets(*last, step)) {
        Merge(*last, step);
    } else {
        std::vector<EditStep> undone, done;
        history_.Push(std::move(step), undone, done);
        // The flag tells which objects are out of the workspace: for an undone step those it had
        // added, for a done step those it had removed.
        Release(undone, true);
        Release(done, false);
    }
    Notify(circuit);
}

bool WorkspaceEdits::Undo() {
    if (!history_.CanUndo()) return false;
    movingBends_.clear();
    // Taken before anything is reverted. Redo will restore this selection, the one just before the
    // undo, not the one at the time of the edit.
    const EditSelection now = CurrentSelection();
    EditStep& step = history_.StepBack();
    step.selectionAfter = now;
    for (EditStep::Change& change : step.changes)
        if (auto* bends = std::get_if<EditStep::WireBends>(&change)) bends->after = bends->wire->anchorPoints;
    Apply(step, false);
    RestoreSelection(step.selectionBefore);
    NotifyBars(step);
    Notify(ChangesCircuit(step));
    return true;
}

bool WorkspaceEdits::Redo() {
    if (!history_.CanRedo()) return false;
    movingBends_.clear();
    // A step gets here only after an undo, so its selectionAfter and the `after` bends have been
    // filled in.
    const EditStep& step = history_.StepForward();
    Apply(step, true);
    RestoreSelection(step.selectionAfter);
    NotifyBars(step);
    Notify(ChangesCircuit(step));
    return true;
}

void WorkspaceEdits::Reset() {
    movingBends_.clear();
    // Both counters move although Notify is not called, so code that compares them sees that the
    // content was replaced.
    ++circuitVersion_;
    ++changeCount_;
    std::vector<EditStep> undone, done;
    // The history is emptied before the objects are released, so no step in it can still point to
    // one that is gone.
    history_.Clear(undone, done);
    Release(undone, true);
    Release(done, false);
}

}  // namespace chipsmith
