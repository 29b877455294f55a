#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Button;
class ChipDelete;
class Label;

// Colours a button's text by its state, and on a chip-bar button turns the Delete key, pressed
// while the pointer is over the button, into a request to delete that chip (the deletion asks
// for confirmation). The chip is the button node's name.
class ButtonText final : public Component {
public:
    CHIPSMITH_CLONEABLE(ButtonText)

    Linked<Button*> button{this};     // the button of this node when not set
    Linked<Label*> buttonText{this};  // when not set, the button's own text is coloured
    Color normalCol{1, 1, 1, 1};
    Color nonInteractableCol{0.5f, 0.5f, 0.5f, 1};
    Color highlightedCol{1, 1, 1, 1};
    bool highlighted = false;
    std::string name;
    Linked<Ref<ChipDelete>> chipDeleter{this};

    void Awake() override;
    // Takes the node's name: the chip the Delete key asks to delete.
    void Start() override;
    void Update() override;
    void OnEnable() override { highlighted = false; }

    void PointerEnter();
    void PointerExit() { highlighted = false; }
};

}  // namespace chipsmith
