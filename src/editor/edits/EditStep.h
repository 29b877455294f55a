#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "editor/chips/ChipSignal.h"
#include "platform/math/Vector.h"

namespace chipsmith {

class Chip;
class Node;
class ChipInterfaceEditor;
class Pin;
class Wire;

// What the user had picked: chips in the work area and signals on the bars.
struct EditSelection {
    std::vector<Chip*> chips;
    std::vector<ChipSignal*> inputSignals;
    std::vector<ChipSignal*> outputSignals;

    bool operator==(const EditSelection&) const = default;
};

// One edit of the workspace as the differences it made, in the order it made them, so that it
// can be made again (redo) and taken back (undo, in reverse order). Objects taken out of the
// workspace stay alive, parked, for as long as a step can bring them back.
struct EditStep {
    enum class Kind {
        PlaceChips,
        MoveChips,
        RotateChips,
        PasteChips,
        DeleteChips,
        DrawWire,
        DeleteWire,
        AddSignals,
        MoveSignals,
        RenameSignals,
        RetypeSignals,
        SetTwosComplement,
        DeleteSignals,
        ToggleInput,
    };

    // A chip joined (or left) the placed chips at `index`, under `holder`.
    struct ChipMembership {
        Chip* chip;
        size_t index;
        bool added;
        Node* holder;
    };
    // A wire joined (or left) the workspace: `input` among `output`'s connections at
    // `childIndex`, the wire among all wires at `wireIndex`.
    struct WireMembership {
        Wire* wire;
        Pin* output;
        Pin* input;
        size_t childIndex;
        size_t wireIndex;
        bool added;
    };
    // A signal joined (or left) its bar at `index`, in its group if it has one.
    struct SignalMembership {
        ChipInterfaceEditor* bar;
        ChipSignal* signal;
        size_t index;
        bool added;
    };
    struct ChipPose {
        Chip* chip;
        Vec3 positionBefore, positionAfter;
        float rotationBefore, rotationAfter;
    };
    struct SignalProperties {
        ChipSignal* signal;
        std::string nameBefore, nameAfter;
        ChipSignal::PinType typeBefore, typeAfter;
        bool twosComplementBefore, twosComplementAfter;
    };
    struct InputValue {
        ChipSignal* signal;
        int before, after;
    };
    // The bends of a wire whose pins moved: a wire follows its pins by offsets, which would not
    // bring it back to the very same path. `after` is taken when the step is undone, once the
    // wire has followed.
    struct WireBends {
        Wire* wire;
        std::vector<Vec2> before, after;
    };
    using Change =
        std::variant<ChipMembership, WireMembership, SignalMembership, ChipPose, SignalProperties, InputValue, WireBends>;

    Kind kind = Kind::PlaceChips;
    // How many things the user acted on (chips, signals, wires), for the step's name.
    size_t count = 0;
    std::vector<Change> changes;
    EditSelection selectionBefore, selectionAfter;
};

}  // namespace chipsmith
