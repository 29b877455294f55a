#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

class Workbench;

// On a button: deletes the chips selected in the workspace.
class DeleteSelectedChipsButton : public Component {
public:
    CHIPSMITH_CLONEABLE(DeleteSelectedChipsButton)

    Workbench* manager = nullptr;  // the chips deleted are those selected in its active editor

    void RemapReferences(const CloneMap& map) override;
    void Start() override;
    void Delete();
};

}  // namespace chipsmith
