/*
 * Copies the slider's value to the simulation's clock speed every frame, changed or not. Without a
 * slider or a simulation the speed is left alone.
 */
#include "workspace/chips/ClockSpeedController.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"
#include "workspace/chips/Simulation.h"

namespace chipsmith {

void ClockSpeedController::Awake() {
    if (!slider) slider = node().GetComponent<Slider>();
    if (!slider) Log::Error("ClockSpeedController: no slider on " + node().name);
}

void ClockSpeedController::Update() {
    if (!slider || !simulation) return;
    simulation->SetClockSpeed(slider->value());
}

}  // namespace chipsmith
