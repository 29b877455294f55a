#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class ChipEditor;
class ChipSignal;

// The driver of the workspace's circuit, on the scene node "Simulation". Every frame it starts
// a step when more than `minStepTime` has passed since the last one, runs the clock and raises
// the clock event. The step number, the debug flag and the three events are shared by the
// whole process; a new driver resets the step number.
class Simulation : public Component {
public:
    CHIPSMITH_CLONEABLE(Simulation)

    static inline int simulationFrame = 0;
    static inline bool debugMode = false;
    static inline Event<int> onClockCycle;
    static inline Event<> onStoreInputDebug;
    static inline Event<> onDebugStep;

    // The driver on the node "Simulation", looked up when first asked for (and again once the
    // one found has been destroyed); null when the scene has none.
    static Simulation* Instance();

    Ref<ChipEditor> chipEditor;
    float minStepTime = 0.075f;
    float lastStepTime = 0;
    float clockCycleDuration = 0.5f;
    bool clockEnabled = true;
    float cycleTimeLeft = 0;
    int currentClockState = 0;

    void Awake() override;
    void Update() override;

    void SetSignalSpeed(float speed) { minStepTime = speed; }
    void SetClockSpeed(float speed);
    void SetDebugMode(bool debug) { debugMode = debug; }
    void DebugStep();
    void DebugClockCycle();
    void StepSimulation();
    void UpdateClocks();
    void RefreshChipEditorReference();

    void RemapReferences(const CloneMap& map) override;

private:
    static inline Ref<Simulation> instance_;
    // Reused copies of the bars' lists, so a step allocates nothing once warm.
    std::vector<ChipSignal*> signalScratch_;
    bool reportedMissingEditor_ = false;
};

}  // namespace chipsmith
