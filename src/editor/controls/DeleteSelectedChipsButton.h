#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Workbench;

// On a button: deletes the chips selected in the workspace.
class DeleteSelectedChipsButton : public Component {
public:
    CHIPSMITH_CLONEABLE(DeleteSelectedChipsButton)

    Linked<Workbench*> workbench{this};  // the chips deleted are those selected in its active editor

    void Start() override;
    void Delete();
};

}  // namespace chipsmith
