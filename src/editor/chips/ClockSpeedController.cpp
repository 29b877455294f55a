/*
 * Passes the slider's value to the driver in every frame, so no change event is needed.
 */
#include "editor/chips/ClockSpeedController.h"

#include "editor/chips/Simulation.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ClockSpeedController::Awake() {
    if (!slider) slider = node().GetComponent<Slider>();
    if (!slider) Log::Error("ClockSpeedController: no slider on " + node().name);
}

void ClockSpeedController::Update() {
    // A missing slider was already logged in Awake; here the frame is just skipped.
    if (!slider || !simulation) return;
    simulation->SetClockSpeed(slider->value());
}

}  // namespace chipsmith
