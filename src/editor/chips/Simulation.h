#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "simulation/Circuit.h"

namespace chipsmith {

class ChipEditor;
class WorkspaceCircuit;

// The driver of the workspace's circuit, on the scene node "Simulation". Every frame it brings
// the circuit in step with the chip editor, runs the circuit's frame (a step when more than
// `minStepTime` has passed since the last one, the clock and its event, constants and keyboards)
// and shows the values on the workspace. Its state is its own: two workspaces never share it.
class Simulation : public Component {
public:
    CHIPSMITH_CLONEABLE(Simulation)

    Simulation();
    Simulation(const Simulation& other);
    ~Simulation() override;

    Linked<Ref<ChipEditor>> chipEditor{this};  // set by the scene, then on each new editor of the workbench
    float minStepTime = 0.075f;
    double lastStepTime = 0;
    float clockCycleDuration = 0.5f;
    bool clockEnabled = true;
    float cycleTimeLeft = 0;
    int currentClockState = 0;
    bool debugMode = false;

    void Awake() override;
    void Update() override;

    void SetSignalSpeed(float speed) { minStepTime = speed; }
    void SetClockSpeed(float speed);
    void SetDebugMode(bool debug) { debugMode = debug; }
    void DebugStep();
    void DebugClockCycle();
    void StepSimulation();

    // The step number: 0 when the driver was created, one more at the start of every step.
    int simulationFrame() const;
    WorkspaceCircuit& workspaceCircuit() { return *workspace_; }


private:
    // Brings the circuit up to date and hands it the driver's settings; Finish takes back what
    // its frame changed and shows the values.
    Circuit& Begin();
    void Finish();

    class PlatformBits : public RandomBits {
    public:
        int Draw() override;
    };
    PlatformBits random_;
    std::unique_ptr<WorkspaceCircuit> workspace_;
};

}  // namespace chipsmith
