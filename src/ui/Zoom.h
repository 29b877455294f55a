#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class ChipInteraction;
class ChipInterfaceEditor;
class Node;

// Keyboard zoom of the workspace: Left Control with "=" or "-" scales every node tagged "Zoom"
// one step, and moves the chip-selection padding and the bars' group spacing along with it.
// Nothing is stored: every start begins at scale 1.
class Zoom final : public Component {
public:
    CHIPSMITH_CLONEABLE(Zoom)

    Vec3 scaleChange;
    Vec3 scale{1, 1, 1};
    float min = 0;  // limits tested against scale.x
    float max = 0;
    float interactionNum = 0.25f;

    // Looked up afresh when used, since signals tag themselves and bars come and go.
    std::vector<Node*> objectsToZoom;
    std::vector<ChipInterfaceEditor*> _pinsInterfaces;
    Ref<ChipInteraction> _chipInteraction;

    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
