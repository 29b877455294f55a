/*
 * Tests undo and redo by comparing complete snapshots of the workspace. Take copies chips, wires,
 * signals, groups and the selection into plain records; the main test stores one after each random
 * edit, then walks through the history and expects the matching snapshot at every stop. The
 * records hold the objects' addresses, so an undo has to bring back the same objects in the same
 * order, not equal copies. The other tests settle single rules: selections, merged toggles, typed
 * names, wire order and the limit of the history.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "editor/bars/BarsFixture.h"
#include "editor/chips/Wire.h"
#include "editor/edits/WorkspaceEdits.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

// Everything an edit can change, compared field by field.
struct PinRecord {
    const Pin* parent;
    // A vector, so the order of the children counts as well as which pins they are.
    std::vector<const Pin*> children;
    // The defaulted comparison covers a field added later by itself. Differences does not: it
    // names only the parts listed there.
    bool operator==(const PinRecord&) const = default;
};
struct ChipRecord {
    // Compared as an address, which is what tells a restored chip from a new copy of it.
    const Chip* chip;
    Vec3 position;
    float rotation;
    bool active;
    const Node* parent;
    std::vector<PinRecord> pins;
    bool operator==(const ChipRecord&) const = default;
};
struct WireRecord {
    const Wire* wire;
    const Pin* start;
    const Pin* end;
    std::vector<Vec2> anchors;
    bool active;
    bool operator==(const WireRecord&) const = default;
};
struct SignalRecord {
    ChipRecord chip;
    std::string name;
    ChipSignal::PinType type;
    bool twos;
    int state;
    int group;
    bool operator==(const SignalRecord&) const = default;
};
struct Snapshot {
    std::vector<ChipRecord> chips;
    std::vector<WireRecord> wires;
    // Holds, for the wires in their order, what the lookup by input pin returns. It shows when the
    // lookup and the list of wires no longer agree.
    std::vector<const Wire*> wiresByInput;
    std::vector<SignalRecord> inputs, outputs;
    std::map<int, std::vector<ChipSignal*>> inputGroups, outputGroups;
    EditSelection selection;
    bool operator==(const Snapshot&) const = default;
};

// Which parts of two snapshots differ, for the failure message.
std::string Differences(const Snapshot& a, const Snapshot& b) {
    // Stays empty when nothing differs. A part is named again for each element that differs, so
    // two moved chips give "chip position" twice.
    std::string out;
    const auto part = [&](bool same, const char* name) {
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    part(a.chips.size() == b.chips.size(), "number of chips");
    // Stops at the shorter list, so that a missing chip is reported by the count above and not
    // read past the end.
    for (size_t i = 0; i < std::min(a.chips.size(), b.chips.size()); ++i) {
        part(a.chips[i].chip == b.chips[i].chip, "chip order");
        part(a.chips[i].position == b.chips[i].position, "chip position");
        part(a.chips[i].rotation == b.chips[i].rotation, "chip rotation");
        part(a.chips[i].pins == b.chips[i].pins, "chip connections");
        part(a.chips[i].active == b.chips[i].active && a.chips[i].parent == b.chips[i].parent, "chip place");
    }
    part(a.wires.size() == b.wires.size(), "number of wires");
    for (size_t i = 0; i < std::min(a.wires.size(), b.wires.size()); ++i) {
        part(a.wires[i].wire == b.wires[i].wire, "wire order");
        part(a.wires[i].start == b.wires[i].start && a.wires[i].end == b.wires[i].end, "wire ends");
        part(a.wires[i].anchors == b.wires[i].anchors, "wire bends");
        part(a.wires[i].active == b.wires[i].active, "wire shown");
    }
    part(a.wiresByInput == b.wiresByInput, "wires by input");
    part(a.inputs == b.inputs, "input signals");
    part(a.outputs == b.outputs, "output signals");
    part(a.inputGroups == b.inputGroups && a.outputGroups == b.outputGroups, "groups");
    part(a.selection == b.selection, "selection");
    return out;
}

// Also used for the signals of the bars, which are chips too. The pins go into one list, inputs
// before outputs.
ChipRecord RecordOf(const Chip& chip) {
    ChipRecord r{&chip, chip.node().Position(), chip.node().LocalRotation(), chip.node().ActiveInHierarchy(),
                 chip.node().Parent(), {}};
    for (const auto* pins : {&chip.inputPins, &chip.outputPins})
        for (const Pin* pin : *pins) r.pins.push_back({pin->parentPin, {pin->childPins.begin(), pin->childPins.end()}});
    return r;
}

std::vector<SignalRecord> RecordsOf(const ChipInterfaceEditor& bar) {
    std::vector<SignalRecord> records;
    for (const ChipSignal* s : bar.signals)
        records.push_back({RecordOf(*s), s->signalName, s->pinType, s->useTwosComplement, s->currentState, s->groupID});
    return records;
}

class UndoRedo : public EditorBarsFixture {
protected:
    WorkspaceEdits& edits() { return *editor->edits; }

    // Follows the order of the workspace's own lists, which makes the order of chips and wires
    // part of the state compared.
    Snapshot Take() {
        Snapshot s;
        for (const Chip* chip : chips->allChips) s.chips.push_back(RecordOf(*chip));
        for (const Wire* wire : wires->allWires) {
            s.wires.push_back({wire, wire->startPin.get(), wire->endPin.get(), wire->anchorPoints, wire->node().ActiveInHierarchy()});
            s.wiresByInput.push_back(wires->GetWire(wire->ChipInputPin()));
        }
        s.inputs = RecordsOf(*inputsBar);
        s.outputs = RecordsOf(*outputsBar);
        s.inputGroups = inputsBar->groupsByID;
        s.outputGroups = outputsBar->groupsByID;
        s.selection = edits().CurrentSelection();
        return s;
    }

    // Takes a chip with a chance of 0.4 and keeps the order of the list. If none is taken, one is
    // drawn, so the result is empty only for an empty list.
    std::vector<Chip*> Some(const std::vector<Chip*>& from) {
        std::vector<Chip*> chosen;
        for (Chip* c : from)
            if (std::bernoulli_distribution(0.4)(random)) chosen.push_back(c);
        if (chosen.empty() && !from.empty()) chosen.push_back(from[Pick(from.size())]);
        return chosen;
    }
    // Gives an index from 0 to n - 1. n must not be 0, because n - 1 would wrap round to the
    // largest size; callers therefore check for empty lists first.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
    float Coord(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    // The signals of one group (or one signal alone) of a bar.
    std::vector<ChipSignal*> SomeSignals(ChipInterfaceEditor& bar) {
        // The bar must have at least one signal, as Pick can't draw from none.
        ChipSignal* picked = bar.signals[Pick(bar.signals.size())];
        std::vector<ChipSignal*> group;
        for (ChipSignal* s : bar.signals)
            if (s == picked || ChipSignal::InSameGroup(s, picked)) group.push_back(s);
        return group;
    }

    // Every output pin and every input pin of the workspace.
    void Pins(std::vector<Pin*>& outs, std::vector<Pin*>& ins) {
        for (Chip* c : chips->allChips) {
            outs.insert(outs.end(), c->outputPins.begin(), c->outputPins.end());
            ins.insert(ins.end(), c->inputPins.begin(), c->inputPins.end());
        }
        // The bars are the other way round from their names: an input signal feeds the workspace
        // through its output pins, and an output signal receives through its input pins.
        for (ChipSignal* s : inputsBar->signals) outs.insert(outs.end(), s->outputPins.begin(), s->outputPins.end());
        for (ChipSignal* s : outputsBar->signals) ins.insert(ins.end(), s->inputPins.begin(), s->inputPins.end());
    }

    // One random edit through the edit API (signals are added by the user, as only the bar makes them).
    void RandomEdit() {
        // Some edits change nothing (toggling signals retyped as outputs): another is drawn.
        for (const size_t before = edits().history().size(); edits().history().size() == before;) {
            // A draw that finds nothing to work on leaves the history as it is, and the loop draws
            // again; case 0 can always run, so it does end. This needs room in the history: at its
            // limit a new step pushes out the oldest and the size would no longer grow.
            switch (Pick(12)) {
                case 0: {
                    // The gate is copied in whatever state earlier edits left it, so the copy is
                    // made active and loses its connections before it counts as a new chip.
                    Chip* chip = Instantiate(*static_cast<Chip*>(gate), chips->chipHolder);
                    chip->node().SetActive(true);
                    chip->ResetConnections();
                    chip->node().SetPosition({Coord(-4, 4), Coord(-3, 3), 0});
                    Chip* one[] = {chip};
                    // The depth goes down by 0.2 for each chip already there: with three chips the
                    // new one gets -0.6.
                    const float depth[] = {-0.2f * static_cast<float>(chips->allChips.size())};
                    edits().PlaceChips(one, depth);
                    break;
                }
                case 1: {
                    if (chips->allChips.empty()) break;
                    std::vector<Chip*> moved = Some(chips->allChips);
                    // MoveChips is called when the chips are already at their new places, so the
                    // old ones are noted before the move for the undo to go back to.
                    std::vector<Vec3> from;
                    for (Chip* c : moved) {
                        from.push_back(c->node().Position());
                        c->node().SetPosition({Coord(-4, 4), Coord(-3, 3), -50});
                    }
                    edits().MoveChips(moved, from);
                    break;
                }
                case 2:
                    if (chips->allChips.empty()) break;
                    edits().RotateChips(Some(chips->allChips), Pick(2) ? 90.0f : -90.0f);
                    break;
                case 3: {
                    if (chips->allChips.empty()) break;
                    std::vector<Chip*> clip = Some(chips->allChips);
                    edits().PasteChips(clip, {Coord(-1, 1), Coord(-1, 1)});
                    break;
                }
                case 4:
                    if (chips->allChips.empty()) break;
                    // Selected first, so that the step has a selection to bring back when it is
                    // undone.
                    chips->selectedChips = Some(chips->allChips);
                    // Passes a copy, because deleting empties selectedChips and the edit would
                    // otherwise lose the list it is working through.
                    edits().DeleteChips(std::vector<Chip*>(chips->selectedChips));
                    break;
                case 5: {
                    std::vector<Pin*> outs, ins;
                    Pins(outs, ins);
                    if (outs.empty() || ins.empty()) break;
                    // Any pair can come up, including an input that already has a wire.
                    Pin* out = outs[Pick(outs.size())];
                    Pin* in = ins[Pick(ins.size())];
                    Wire* wire = Instantiate(*wires->wireTemplate, wires->wireHolder);
                    wire->node().SetActive(true);
                    const bool fromInput = Pick(2) == 0;  // a wire may be begun at either end
                    // The wire holds its first pin before the edit begins, and DrawWire is then
                    // given that pin first and the other end second.
                    wire->ConnectToFirstPin(fromInput ? in : out);
                    wire->AddAnchorPoint({Coord(-4, 4), Coord(-3, 3)});
                    if (fromInput)
                        edits().DrawWire(*wire, *in, *out);
                    else
                        edits().DrawWire(*wire, *out, *in);
                    break;
                }
                case 6:
                    if (wires->allWires.empty()) break;
                    edits().DeleteWire(*wires->allWires[Pick(wires->allWires.size())]);
                    break;
                case 7: {
                    ChipInterfaceEditor& bar = Bar(Pick(2) == 0);
                    // Pick(3) gives 0 to 2, so a group has one to three signals.
                    const int size = static_cast<int>(Pick(3)) + 1;
                    // A click on an existing signal picks it instead; that is no edit.
                    CreateGroup(bar, size, Coord(-3, 3));
                    break;
                }
                case 8: {
                    ChipInterfaceEditor& bar = Bar(Pick(2) == 0);
                    if (bar.signals.empty()) break;
                    // Renames can merge with the step before them, as they do while a name is
                    // typed. Sealing that step makes this rename one of its own, which the
                    // comparison by steps relies on.
                    edits().SealLastStep();
                    edits().RenameSignals(SomeSignals(bar), "N" + std::to_string(Pick(100)));
                    break;
                }
                case 9: {
                    ChipInterfaceEditor& bar = Bar(Pick(2) == 0);
                    if (bar.signals.empty()) break;
                    if (Pick(2))
                        edits().SetTwosComplement(SomeSignals(bar), Pick(2) == 0);
                    else
                        edits().RetypeSignals(SomeSignals(bar), static_cast<int>(Pick(2)));
                    break;
                }
                case 10: {
                    ChipInterfaceEditor& bar = Bar(Pick(2) == 0);
                    if (bar.signals.empty()) break;
                    edits().DeleteSignals(bar, SomeSignals(bar));
                    break;
                }
                case 11: {
                    if (inputsBar->signals.empty()) break;
                    // A toggle of the same input as in the last step would be merged into it. The
                    // workspace would change without a new step, and the snapshot stored for that
                    // step would no longer fit.
                    edits().SealLastStep();
                    edits().ToggleInputs(SomeSignals(*inputsBar));
                    break;
                }
            }
        }
    }

    // Seeded anew for each run, so the seed in the failure trace is enough to repeat it. The
    // standard leaves the distributions' results to the library, so another library may draw other
    // edits.
    std::mt19937 random;
};

TEST_F(UndoRedo, RandomEditsUndoneAllRedoneAllAndInterleavedMatchTheirPrefixes) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        while (edits().CanUndo()) edits().Undo();
        // Everything was undone just before, so each seed starts from the same workspace. Clearing
        // the history then lets the number of steps be compared with the number of states.
        edits().Reset();
        // states[k] is the workspace after k steps, beginning with the one before any edit.
        std::vector<Snapshot> states{Take()};
        for (int i = 0; i < 25; ++i) {
            RandomEdit();
            // The new state is stored further down, so at this point both numbers are i + 1: after
            // the first edit, one step and one state.
            ASSERT_EQ(edits().history().size(), states.size()) << "edit " << i << " made no step of its own";
            // Undo gives back the selection the step began with, which may have been chosen
            // after the state before it was taken.
            states.back().selection = edits().history().NextUndo()->selectionBefore;
            user.Frame();
            states.push_back(Take());
        }
        size_t at = states.size() - 1;
        for (int i = 0; i < 60; ++i) {
            // At the newest state only an undo is possible and at the oldest only a redo. In
            // between two draws out of three go back, so the walk covers early steps too and turns
            // round often.
            const bool back = at > 0 && (at == states.size() - 1 || Pick(3) != 0);
            ASSERT_TRUE(back ? edits().Undo() : edits().Redo());
            at = back ? at - 1 : at + 1;
            user.Frame();
            const Snapshot now = Take();
            // Ends the test at the first mismatch, since the states after it would be wrong for
            // the same reason.
            ASSERT_TRUE(now == states[at]) << "after " << i << " moves, at step " << at << ": " << Differences(now, states[at]);
        }
        while (edits().Undo()) user.Frame();
        // Undo returned false when nothing was left, so this must be the state before the first
        // edit.
        const Snapshot start = Take();
        EXPECT_TRUE(start == states.front()) << Differences(start, states.front());
        while (edits().Redo()) user.Frame();
        const Snapshot end = Take();
        EXPECT_TRUE(end == states.back()) << Differences(end, states.back());
    }
}

TEST_F(UndoRedo, UndoRestoresTheSelectionBeforeTheStepAndRedoTheOneAfterIt) {
    Chip* a = Instantiate(*static_cast<Chip*>(gate), chips->chipHolder);
    a->node().SetActive(true);
    Chip* one[] = {a};
    const float depth[] = {-0.2f};
    edits().PlaceChips(one, depth);
    // Set directly and not by an edit. Only the selection that the delete step records as its own
    // beginning can bring it back.
    chips->selectedChips = {gate, a};
    edits().DeleteChips(std::vector<Chip*>{gate, a});
    EXPECT_TRUE(chips->selectedChips.empty());
    ASSERT_TRUE(edits().Undo());
    EXPECT_EQ(chips->selectedChips, (std::vector<Chip*>{gate, a}));
    EXPECT_EQ(chips->allChips, (std::vector<Chip*>{gate, a}));
    ASSERT_TRUE(edits().Redo());
    // Redo restores what the step left behind, and deleting left nothing selected.
    EXPECT_TRUE(chips->selectedChips.empty());
    EXPECT_TRUE(chips->allChips.empty());
}

TEST_F(UndoRedo, ConsecutiveTogglesOfOneInputMergeAndAnotherEditEndsTheRun) {
    ChipSignal* in = CreateGroup(*inputsBar, 1, 1).front();
    ChipSignal* other = CreateGroup(*inputsBar, 1, -2).front();
    const size_t base = edits().history().size();
    ChipSignal* just[] = {in};
    ChipSignal* second[] = {other};
    // The state goes from 0 to 1, 0 and 1 again, but the three toggles share one step.
    for (int i = 0; i < 3; ++i) edits().ToggleInputs(just);
    EXPECT_EQ(edits().history().size(), base + 1);
    EXPECT_EQ(in->currentState, 1);
    edits().ToggleInputs(second);
    edits().ToggleInputs(just);
    // The run of three, the toggle of the other input and the last toggle make three steps. The
    // last one does not join the first run, because another edit came between them.
    EXPECT_EQ(edits().history().size(), base + 3);
    // The first undo takes back the last toggle, so the first input returns to 1; the second
    // returns the other input to 0.
    edits().Undo();
    edits().Undo();
    EXPECT_EQ(other->currentState, 0);
    EXPECT_EQ(in->currentState, 1);
    // Takes back the whole run of three at once, from 1 to the 0 before it.
    edits().Undo();
    EXPECT_EQ(in->currentState, 0);
}

TEST_F(UndoRedo, TypingANameIsOneStepAndTheFieldTakesCtrlZOnlyForWhatWasTyped) {
    ChipSignal* s = CreateGroup(*inputsBar, 1, 1).front();
    // Picking the signal on the bar puts the focus into the name field.
    user.Click(InBar(*inputsBar, 1));
    TextField& field = *inputsBar->nameField;
    ASSERT_TRUE(field.isFocused());
    ASSERT_FALSE(field.CanUndoTyping());  // picked, not typed: Ctrl+Z is the workspace's
    const size_t base = edits().history().size();
    user.Type("AB");
    user.Frame();
    EXPECT_EQ(s->signalName, "AB");
    // Two characters were typed, yet the renames they cause are merged into one step.
    EXPECT_EQ(edits().history().size(), base + 1);
    EXPECT_TRUE(field.CanUndoTyping());
    // The field's own undo changes its text, and the signal's name follows as if it had been
    // typed.
    field.UndoTyping();
    user.Frame();
    EXPECT_EQ(s->signalName, "");
    EXPECT_FALSE(field.CanUndoTyping());
    field.RedoTyping();
    user.Frame();
    EXPECT_EQ(s->signalName, "AB");
    // Ends the naming, so the undo below is the workspace's. It goes straight back to the empty
    // name, although the field's undo and redo renamed the signal in between.
    EndPick();
    ASSERT_TRUE(edits().Undo());
    EXPECT_EQ(s->signalName, "");
}

TEST_F(UndoRedo, UndoBringsBackADeletedSignalWithItsWiresInTheirOrder) {
    ChipSignal* in = CreateGroup(*inputsBar, 1, 1).front();
    Pin* out = in->outputPins[0];
    // Pin 1 is wired before pin 0 on purpose. An undo that restored the wires in the order of the
    // pins would be caught by the last check.
    for (Pin* target : {gate->inputPins[1], gate->inputPins[0]}) {
        Wire* wire = Instantiate(*wires->wireTemplate, wires->wireHolder);
        wire->node().SetActive(true);
        wire->ConnectToFirstPin(out);
        edits().DrawWire(*wire, *out, *target);
    }
    const Snapshot before = Take();
    ChipSignal* chosen[] = {in};
    edits().DeleteSignals(*inputsBar, chosen);
    EXPECT_TRUE(inputsBar->signals.empty());
    EXPECT_TRUE(wires->allWires.empty());
    // Deleting the signal takes its wires along, which frees the gate's input.
    EXPECT_EQ(gate->inputPins[0]->parentPin, nullptr);
    ASSERT_TRUE(edits().Undo());
    Snapshot after = Take();
    // The selection is left out of this comparison, which is about the signal, its wires and their
    // order.
    after.selection = before.selection;
    EXPECT_TRUE(after == before) << Differences(after, before);
    EXPECT_EQ(out->childPins, (std::vector<Pin*>{gate->inputPins[1], gate->inputPins[0]}));
}

TEST_F(UndoRedo, TheOldestStepsGoBeyondTheLimitAndANewEditDropsWhatWasUndone) {
    // With room for three, the five steps pushed leave 3, 4 and 5 in the history. Their number
    // goes into count, so they can be told apart.
    EditHistory history(3);
    // Push hands back the steps it discards: undone receives those a new edit replaces, done those
    // that went beyond the limit. Here done ends up with 1 and 2, the oldest first.
    std::vector<EditStep> undone, done;
    for (size_t i = 1; i <= 5; ++i) history.Push(EditStep{EditStep::Kind::MoveChips, i, {}, {}, {}}, undone, done);
    EXPECT_EQ(history.size(), 3u);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].count, 1u);
    EXPECT_EQ(history.NextUndo()->count, 5u);
    // Going back twice passes 5 and 4, so step 3 is the next to undo and 4 the next to redo.
    history.StepBack();
    history.StepBack();
    EXPECT_EQ(history.NextRedo()->count, 4u);
    // The new edit starts from step 3, so 4 and 5 can't be redone any more and are handed back in
    // that order.
    history.Push(EditStep{EditStep::Kind::RotateChips, 9, {}, {}, {}}, undone, done);
    ASSERT_EQ(undone.size(), 2u);
    EXPECT_EQ(undone[0].count, 4u);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.NextUndo()->count, 9u);
}

}  // namespace
}  // namespace chipsmith
