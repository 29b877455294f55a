#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

class Simulation;
class Slider;

// On the clock speed slider: every frame the slider's value becomes the time between clock
// toggles of the driver.
class ClockSpeedController : public Component {
public:
    CHIPSMITH_CLONEABLE(ClockSpeedController)

    Slider* slider = nullptr;  // the slider on this node, found on creation when not set
    Simulation* simulation = nullptr;  // the driver it sets

    void Awake() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
