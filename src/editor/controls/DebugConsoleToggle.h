#pragma once

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Node;

// Shows and hides the on-screen log with a key, and keeps the log listening meanwhile, so that
// opening it shows what happened before. Put it on a node that stays active, outside the
// console's own node.
class DebugConsoleToggle final : public Component {
public:
    CHIPSMITH_CLONEABLE(DebugConsoleToggle)

    Linked<Ref<Node>> console{this};
    Key toggleKey = Key::F12;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace chipsmith
