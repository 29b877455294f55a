/*
 * Passes a list entry's input on to its LoadProjectMenu: a click loads the project, and Update
 * checks the Delete key while the pointer events keep onHover set.
 */
#include "editor/menus/ProjectButton.h"

#include "editor/menus/LoadProjectMenu.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ProjectButton::Awake() {
    auto* button = node().GetComponent<Button>();
    LOG_FAIL_IF(!button, "ProjectButton on \"" + node().name + "\" has no button");
    // The members are read at the click, so a button that Refresh has bound to another project
    // opens that one.
    button->onClick.Add(this, [this] {
        if (menu) menu->LoadProject(projectName);
    });
    button->onPointerEnter.Add(this, [this] { Hover(true); });
    button->onPointerExit.Add(this, [this] { Hover(false); });
}

void ProjectButton::Update() {
    if (onHover) Delete();
}

void ProjectButton::Delete() {
    if (!input().GetKeyDown(Key::Delete) || !menu) return;
    menu->ConfirmDeleteProject(projectName);
}

}  // namespace chipsmith
