/*
 * Passes each clock event straight to output 0, outside the receipt count that drives other chips.
 */
#include "workspace/chips/Clock.h"

#include "platform/services/Log.h"
#include "workspace/chips/Pin.h"
#include "workspace/chips/Simulation.h"

namespace chipsmith {

void Clock::Awake() {
    Simulation::onClockCycle.Add(this, [this](int signal) { UpdateClockSignals(signal); });
    // This override replaces the base's Awake, so the base setup is called here.
    ChipAwake();
}

void Clock::UpdateClockSignals(int signal) {
    LOG_FAIL_IF(outputPins.empty(), "Clock has no output pin");
    outputPins[0]->ReceiveSignal(signal);
}

}  // namespace chipsmith
