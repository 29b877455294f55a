#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Node;
class Pin;
class TextLabel;

// One pin-name label: a text on a plate, placed beside its pin on the pin's outer side.
class PinNameDisplay final : public Component {
public:
    CHIPSMITH_CLONEABLE(PinNameDisplay)

    Linked<TextLabel*> nameUI{this};
    Linked<Node*> background{this};  // scaled to the text plus the padding
    Vec2 backgroundPadding{0.1f, 0.06f};

    // Shows `pin`'s name, or `unnamed` when it has none.
    void Set(const Pin& pin, const std::string& unnamed);

};

}  // namespace chipsmith
