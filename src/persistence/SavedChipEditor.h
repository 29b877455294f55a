#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Node;
class Wire;

// Rebuilds the drawn wires of a chip, bends included, from its wire-layout file, over a copy of
// a holder of its chips. The wires are registered with the active editor's wire tool.
class SavedChipEditor : public Component {
public:
    CHIPSMITH_CLONEABLE(SavedChipEditor)

    // Set up with the scene.
    Linked<const Wire*> wireTemplate{this};
    // The copy made by the last Load, until CaptureLoadedChip hands its contents over.
    Linked<Ref<Node>> loadedChipHolder{this};


    // Copies `chipHolder` under this node and draws the wires of the project's wire-layout file of
    // `chipName` between the chips, in the file's order: every active chip under this node, depth
    // first, then every packaged chip directly in the copy (each is switched on). False, with the
    // error logged, when the file cannot be read or names a chip or pin that is not there.
    bool Load(const std::string& chipName, const Node& chipHolder);
    // Moves everything the last Load built under `chipHolder` and removes the emptied copy.
    void CaptureLoadedChip(Node& chipHolder);
};

}  // namespace chipsmith
