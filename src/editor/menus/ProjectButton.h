#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class LoadProjectMenu;

// One entry of the project list. A click opens the project; the Delete key while the pointer is
// over the button asks the menu to confirm the project's deletion (a stray key press must never
// wipe a project by itself).
class ProjectButton final : public Component {
public:
    CHIPSMITH_CLONEABLE(ProjectButton)

    // The project name as shown: the folder name without surrounding white space.
    std::string name;
    // The folder name as listed: what the button opens and deletes.
    std::string projectName;
    bool onHover = false;
    Linked<LoadProjectMenu*> menu{this};

    // Binds the click and the pointer's entering and leaving of its own button.
    void Awake() override;
    void Update() override;
    void OnDisable() override { onHover = false; }

    void Hover(bool _onHover) { onHover = _onHover; }
    // Asks for confirmation when the Delete key went down in this frame.
    void Delete();
};

}  // namespace chipsmith
