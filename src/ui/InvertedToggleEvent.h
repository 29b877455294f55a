#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace chipsmith {

// Raises the opposite of each new value of the toggle of its node, for controls that should
// show while the toggle is off.
class InvertedToggleEvent final : public Component {
public:
    CHIPSMITH_CLONEABLE(InvertedToggleEvent)

    Event<bool> onValueChangedInverse;

    void Start() override;
};

}  // namespace chipsmith
