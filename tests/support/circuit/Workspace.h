#pragma once

#include <string>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Simulation.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/scene/Engine.h"
#include "support/circuit/CircuitBuilder.h"

namespace chipsmith::circuit {

// The smallest scene a circuit runs in: the driver on "Simulation", a chip editor with its chip
// list and two bars, an active holder for the placed chips and an inactive library root for
// templates. The editor and its handlers sit on inactive nodes: the driver only reads their
// lists, and this keeps their own behaviour out of simulation tests.
class Workspace {
public:
    explicit Workspace(Engine& engine);

    Simulation* simulation = nullptr;
    ChipEditor* editor = nullptr;
    ChipInteraction* chips = nullptr;
    ChipInterfaceEditor* inputBar = nullptr;
    ChipInterfaceEditor* outputBar = nullptr;
    Node* implementation = nullptr;  // placed chips live here
    Node* library = nullptr;         // inactive: templates built here never run hooks

    // Registers a chip made under `implementation` as placed in the workspace.
    template <typename T>
    T* Add(T* chip) {
        chips->allChips.push_back(chip);
        return chip;
    }
    // A copy of a template, placed and registered.
    template <typename T>
    T* Place(const T& chipTemplate) {
        return Add(circuit::Place(chipTemplate, implementation));
    }
    InputSignal* AddInput(const std::string& name);
    OutputSignal* AddOutput(const std::string& name);

    // Chips, signals and wires are made here by hand, not by edits: this tells the workspace's
    // edits that its circuit changed.
    void Changed();
    // One step of the driver, on the circuit as it is wired now.
    void Step();
    std::vector<Chip*> MarkCycles();
};

}  // namespace chipsmith::circuit
