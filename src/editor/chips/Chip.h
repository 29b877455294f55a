#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "simulation/ChipKind.h"

namespace chipsmith {

class BoxCollider2D;
class Pin;

// Base of every chip of the workspace: a node with a rectangular hit area that owns its pins
// (child nodes). The chip is what the editor places, selects and wires; what it computes is the
// circuit model's (WorkspaceCircuit), which puts its values on the pins after every frame.
class Chip : public Component {
public:
    CHIPSMITH_CLONEABLE(Chip)

    Linked<std::vector<Pin*>> inputPins{this};
    Linked<std::vector<Pin*>> outputPins{this};
    std::string chipName = "Untitled";
    Linked<BoxCollider2D*> bounds{this};

    // What this chip is in the circuit model.
    virtual ChipKind Kind() const { return ChipKind::Display; }

    // World width and height of the hit area.
    Vec2 BoundsSize();

    void Awake() override;
    void Start() override;

    // Makes every pin of this chip unconnected without changing other chips' connections.
    void ResetConnections();
    void SetPinIndices();

};

}  // namespace chipsmith
