#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Button;
class Label;
class Node;
class ScrollView;

// The list of projects in the main menu: one button per folder of SaveData, the shared folder
// "Global" among them. The list is brought up to date each time the menu is shown and after a
// deletion. Buttons are made from the template as needed and kept; those beyond the current
// number of projects are hidden.
//
// The toolkit has no layout groups, so the menu stacks its buttons itself from the top of the
// scroll view, scrolled by the wheel while the pointer is over it; buttons outside the view
// are hidden.
class LoadProjectMenu final : public Component {
public:
    CHIPSMITH_CLONEABLE(LoadProjectMenu)

    // One list button: a Button with a ProjectButton, and a Label among its children.
    Linked<Button*> buttonTemplate{this};
    // The scroll view's content node, under which the buttons are made.
    Linked<Node*> scrollHolder{this};
    Linked<ScrollView*> scrollView{this};
    Linked<std::vector<Button*>> loadButtons{this};
    float buttonSpacing = 6;
    float scrollSpeed = 40;  // pixels per wheel step

    // The confirmation of a project's deletion: its node, its text and the project it names.
    Linked<Node*> deleteConfirmation{this};
    Linked<Label*> confirmText{this};
    std::string projectToDelete;

    void OnEnable() override { Refresh(); }
    void LateUpdate() override;

    void Refresh();
    // Sets the active project and opens the editor; a project that cannot be opened (open in
    // another window, a name that cannot be a folder here) is refused with the reason on the
    // main menu's message label.
    void LoadProject(const std::string& projectName);

    // Shows the confirmation naming the project.
    void ConfirmDeleteProject(const std::string& projectName);
    // Bound to the confirmation's buttons.
    void DeleteConfirmed();
    void CancelDelete();

    int ShownCount() const { return shownCount_; }

private:
    void LayOut();
    int shownCount_ = 0;
};

}  // namespace chipsmith
