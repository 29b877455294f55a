#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Affine.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Node.h"

namespace chipsmith {


// Draws the frame of the edit area: four bars around the node's rectangle (its x and y scale
// are the area's width and height), placed once at start.
class ComponentEditBounds final : public Component {
public:
    CHIPSMITH_CLONEABLE(ComponentEditBounds)

    float thickness = 0.1f;
    std::shared_ptr<Material> material = Material::Make(Color::White());
    Linked<Node*> inputSignalArea{this};
    Linked<Node*> outputSignalArea{this};
    std::shared_ptr<Mesh> quadMesh;
    std::array<Affine, 4> trs;

    void Start() override;
    void Update() override;
    void CreateMatrices();

};

}  // namespace chipsmith
