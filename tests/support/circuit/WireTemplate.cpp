/*
 * Builds a wire node by hand and leaves it under the parent. The line renderer and the edge
 * collider are added ahead of the wire component, so they are present when it joins the node.
 */
#include "support/circuit/WireTemplate.h"

#include "editor/chips/Wire.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"

namespace chipsmith::circuit {

chipsmith::Wire* MakeWireTemplate(Node& parent, int layer) {
    Node* node = parent.AddChild("Wire");
    node->layer = layer;
    node->AddComponent<LineRenderer>();
    node->AddComponent<EdgeCollider2D>()->SetPoints({});
    auto* wire = node->AddComponent<chipsmith::Wire>();
    wire->simpleMat = Material::Make(Color::White());
    return wire;
}

}  // namespace chipsmith::circuit
