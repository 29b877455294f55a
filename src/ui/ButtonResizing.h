#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;
class UIElement;

// Keeps a button as wide as its text plus a padding, every frame; the height stays. The text is
// the first label among the node's children, or the button's own caption when it has none.
class ButtonResizing final : public Component {
public:
    CHIPSMITH_CLONEABLE(ButtonResizing)

    float buttonWidthPadding = 10;
    Ref<Label> text;

    void Start() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Ref<UIElement> button_;
};

}  // namespace chipsmith
