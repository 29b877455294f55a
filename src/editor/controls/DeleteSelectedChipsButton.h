#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

// On a button: deletes the chips selected in the workspace.
class DeleteSelectedChipsButton : public Component {
public:
    CHIPSMITH_CLONEABLE(DeleteSelectedChipsButton)

    void Start() override;
    // Finds the node named "Chip Interaction" and deletes its selected chips.
    void Delete();
};

}  // namespace chipsmith
