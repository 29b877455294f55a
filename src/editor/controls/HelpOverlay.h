#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Node;
class UIElement;

// The panel that lists the keys and gestures the workspace does not show. `toggleKey` shows
// and hides it; while it is shown, Escape and a press outside it hide it. Put it on a node
// that stays active, outside the panel's own node.
class HelpOverlay final : public Component {
public:
    CHIPSMITH_CLONEABLE(HelpOverlay)

    Linked<Ref<UIElement>> panel{this};
    Key toggleKey = Key::F1;

    bool Shown() const;
    void Show();
    void Hide();

    void Update() override;
};

}  // namespace chipsmith
