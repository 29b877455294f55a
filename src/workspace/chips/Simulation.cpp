/*
 * Advances the circuit in timed steps and keeps its clock. A step resets the output displays,
 * prepares each chip and then has the signals of the input bar send their values, which starts the
 * propagation. The clock runs beside the steps on its own countdown, and listeners learn its state
 * through an event.
 */
#include "workspace/chips/Simulation.h"

#include "interaction/ChipInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "workspace/chips/Chip.h"
#include "workspace/chips/InputSignal.h"
#include "workspace/chips/Signal.h"
#include "workspace/ChipEditor.h"

namespace chipsmith {

Simulation* Simulation::Instance() {
    if (!instance_ && Engine::HasCurrent()) {
        Node* node = Engine::Current().scene.Find("Simulation");
        instance_ = node ? node->GetComponent<Simulation>() : nullptr;
    }
    return instance_.get();
}

void Simulation::Awake() {
    simulationFrame = 0;
    cycleTimeLeft = clockCycleDuration;
}

void Simulation::Update() {
    const float now = Time::time();
    // At most one step runs per frame. With 0.075 s and frames of 16.7 ms, that is every fifth
    // frame.
    if (now - lastStepTime > minStepTime) {
        lastStepTime = now;
        StepSimulation();
    }
    UpdateClocks();
    // Raised every frame, changed or not, so listeners see the same state many times.
    onClockCycle.Invoke(currentClockState);
}

void Simulation::SetClockSpeed(float speed) {
    clockEnabled = true;
    clockCycleDuration = speed;
}

void Simulation::DebugStep() {
    onStoreInputDebug.Invoke();
    onDebugStep.Invoke();
}

void Simulation::DebugClockCycle() {
    currentClockState = 1 - currentClockState;
    onClockCycle.Invoke(currentClockState);
}

void Simulation::StepSimulation() {
    ++simulationFrame;
    RefreshChipEditorReference();
    ChipEditor* editor = chipEditor.get();
    if (!editor) {
        // Logged once per absence, since this runs at every step; finding an editor rearms the
        // message.
        if (!reportedMissingEditor_) Log::Error("Simulation: the scene has no chip editor to simulate");
        reportedMissingEditor_ = true;
        return;
    }
    reportedMissingEditor_ = false;

    if (!debugMode && editor->outputsEditor) {
        signalScratch_ = editor->outputsEditor->signals;
        // Must come before the inputs send, or it would wipe the values they bring.
        for (ChipSignal* signal : signalScratch_) signal->SetDisplayState(0);
    }
    if (editor->chipInteraction) {
        const auto& chips = editor->chipInteraction->allChips;
        for (size_t i = 0; i < chips.size(); ++i) chips[i]->InitSimulationFrame();
    }
    if (editor->inputsEditor) {
        // The loop walks a copy, so a change to the bar's list while signals are sent cannot
        // invalidate it.
        signalScratch_ = editor->inputsEditor->signals;
        for (ChipSignal* signal : signalScratch_) {
            if (auto* input = dynamic_cast<InputSignal*>(signal))
                input->SendSignal();
            else if (auto* dual = dynamic_cast<Signal*>(signal))
                dual->SendSignal();
            else
                Log::Error("Simulation: the input bar holds a signal that cannot send: " + signal->signalName);
        }
    }
}

void Simulation::UpdateClocks() {
    if (debugMode || !clockEnabled) return;
    cycleTimeLeft -= Time::deltaTime();
    if (cycleTimeLeft < 0) {
        onClockCycle.Invoke(currentClockState);
        // The duration is that of one state, not of a full period: at 0.5 s, high and low together
        // take about a second.
        cycleTimeLeft = clockCycleDuration;
        currentClockState = 1 - currentClockState;
    }
}

void Simulation::RefreshChipEditorReference() {
    if (chipEditor) return;
    chipEditor = Engine::Current().scene.FindObjectOfType<ChipEditor>();
}

void Simulation::RemapReferences(const CloneMap& map) { chipEditor = map.Map(chipEditor); }

}  // namespace chipsmith
