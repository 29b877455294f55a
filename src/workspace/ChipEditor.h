#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace chipsmith {

class ChipInteraction;
class ChipInterfaceEditor;
class PinAndWireInteraction;

// The workspace of the chip under construction: its holders, its four handlers and the chip's
// name, colours and creation index. The pointers name parts of this editor's own tree.
class ChipEditor : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipEditor)

    void RemapReferences(const CloneMap& map) override;

    Node* chipImplementationHolder = nullptr;
    Node* wireHolder = nullptr;
    ChipInterfaceEditor* inputsEditor = nullptr;
    ChipInterfaceEditor* outputsEditor = nullptr;
    ChipInteraction* chipInteraction = nullptr;
    PinAndWireInteraction* pinAndWireInteraction = nullptr;

    std::string chipName;
    Color chipColour;
    Color chipNameColour;
    int creationIndex = 0;
};

}  // namespace chipsmith
