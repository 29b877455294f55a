#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;

// A button that tells the moment the pointer goes down on it, not the click on release. It sits
// beside the toolkit's Button on the same node (the toolkit's button cannot be derived from) and
// relays that button's press, after the button's own press handling.
class CustomButton : public Component {
public:
    CHIPSMITH_CLONEABLE(CustomButton)

    void Awake() override;

    // The button this relays; taken from the own node when not set.
    Linked<Button*> button{this};
    Event<> onPointerDown;
};

}  // namespace chipsmith
