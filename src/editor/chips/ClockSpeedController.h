#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Simulation;
class Slider;

// On the clock speed slider: every frame the slider's value becomes the time between clock
// toggles of the driver.
class ClockSpeedController : public Component {
public:
    CHIPSMITH_CLONEABLE(ClockSpeedController)

    Linked<Slider*> slider{this};  // the slider on this node, found on creation when not set
    Linked<Simulation*> simulation{this};  // the driver it sets

    void Awake() override;
    void Update() override;
};

}  // namespace chipsmith
