/*
 * Sets up the parts of the editor that a circuit needs to be simulated without the full workspace
 * scene, and links them to each other. Signals go straight into the bars' lists, and Step then
 * advances the simulation by one step.
 */
#include "support/circuit/Workspace.h"

#include "editor/chips/CycleDetector.h"
#include "editor/edits/WorkspaceEdits.h"

namespace chipsmith::circuit {

Workspace::Workspace(Engine& engine) {
    Scene& scene = engine.scene;
    simulation = scene.CreateRoot("Simulation")->AddComponent<Simulation>();

    Node* editorNode = scene.CreateRoot("Chip Editor");
    // Stays off after the constructor, so the editor's parts are reached through the pointers kept
    // here.
    editorNode->SetActive(false);
    editor = editorNode->AddComponent<ChipEditor>();
    chips = editorNode->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
    inputBar = editorNode->AddChild("Input Bar")->AddComponent<ChipInterfaceEditor>();
    outputBar = editorNode->AddChild("Output Bar")->AddComponent<ChipInterfaceEditor>();
    editor->chipInteraction = chips;
    editor->inputsEditor = inputBar;
    editor->outputsEditor = outputBar;
    Node* parking = editorNode->AddChild("Undone");
    // Takes the same chips and bars as the editor, so they have to exist by now.
    editor->edits = std::make_unique<WorkspaceEdits>(WorkspaceEdits::Parts{chips, nullptr, inputBar, outputBar, parking});
    simulation->chipEditor = editor;

    implementation = scene.CreateRoot("ImplementationHolder");
    editor->chipImplementationHolder = implementation;
    library = scene.CreateRoot("Library");
    // Switched off so that templates built under it are not active in the scene.
    library->SetActive(false);
}

InputSignal* Workspace::AddInput(const std::string& name) {
    InputSignal* signal = MakeInputSignal(implementation, name);
    inputBar->signals.push_back(signal);
    return signal;
}

OutputSignal* Workspace::AddOutput(const std::string& name) {
    OutputSignal* signal = MakeOutputSignal(implementation, name);
    outputBar->signals.push_back(signal);
    return signal;
}

void Workspace::Changed() { editor->edits->Reset(); }

void Workspace::Step() {
    // Signals are added to the lists without passing through the edits, so these are reset before
    // each step.
    Changed();
    simulation->StepSimulation();
}

std::vector<Chip*> Workspace::MarkCycles() { return CycleDetector::MarkAllCycles(editor); }

}  // namespace chipsmith::circuit
