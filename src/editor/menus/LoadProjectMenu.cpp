/*
 * Fills the main menu's project list and carries out what its entries ask for. Refresh binds one
 * pooled button to each listed name, then LayOut, which also runs every frame, decides where each
 * button stands and whether it shows. Deletion takes two steps joined by projectToDelete:
 * ConfirmDeleteProject stores the folder name and shows the dialog, and DeleteConfirmed or
 * CancelDelete takes the name out again. Opening goes through SaveSystem first, and the scene
 * changes only when that reports no problem.
 */
#include "editor/SceneIndex.h"
#include "editor/menus/LoadProjectMenu.h"

#include <algorithm>
#include <utility>

#include "editor/localisation/TranslatedSentence.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Elide.h"

namespace chipsmith {

namespace {

// The confirmation's sentence for a project.
Sentence DeleteProjectSentence(const std::string& projectName) {
    // The name is trimmed for show only; the deletion itself uses the untrimmed folder name in
    // projectToDelete.
    return {"Delete_Project_Description",
            "Delete the project {0} with all its chips? Their copies in the shared folder stay.",
            {NameRule::Trimmed(projectName)}};
}

}  // namespace

void LoadProjectMenu::Refresh() {
    LOG_FAIL_IF(!buttonTemplate || !scrollHolder, "LoadProjectMenu: no button template or scroll container");
    // The shared folder sits beside the projects but is none: it is neither listed nor opened.
    std::vector<std::string> names = SaveSystem::GetSaveNames();
    std::erase_if(names, [](const std::string& name) { return NameRule::IsSharedFolderName(name); });
    for (size_t i = 0; i < names.size(); ++i) {
        // The pool grows only when i reaches its size: with 3 buttons and 5 names, i = 3 and i = 4
        // make copies, while the first three are bound anew.
        if (i == loadButtons.size()) {
            Node* copy = Instantiate(buttonTemplate->node(), scrollHolder);
            copy->name = "Project " + std::to_string(i);
            loadButtons.push_back(copy->GetComponent<Button>());
        }
        Button* button = loadButtons[i];
        auto* entry = button->node().GetComponent<ProjectButton>();
        LOG_FAIL_IF(!entry, "LoadProjectMenu: the button template has no ProjectButton");
        entry->menu = this;
        entry->projectName = names[i];
        entry->name = NameRule::Trimmed(names[i]);
        // A long name is cut to the button's width; the whole name is the button's tooltip.
        button->tooltip.clear();
        if (auto* label = button->node().GetComponentInChildren<Label>(true)) {
            label->text = ElideToWidth(engine().textMetrics(), entry->name, label->fontSize, label->bold, label->size.x);
            if (label->text != entry->name) button->tooltip = entry->name;
        }
    }
    // Must be set before LayOut, which hides the buttons from this index on.
    shownCount_ = static_cast<int>(names.size());
    LayOut();
}

void LoadProjectMenu::LateUpdate() {
    // The offset may leave its range here; LayOut clamps it in the same frame.
    if (scrollView && scrollView->Visible() && input().scrollDelta() != 0 &&
        scrollView->ScreenRect().Contains(input().mousePosition()))
        scrollView->scrollOffset -= input().scrollDelta() * scrollSpeed;
    LayOut();
}

void LoadProjectMenu::LayOut() {
    const float rowHeight = buttonTemplate ? buttonTemplate->size.y + buttonSpacing : 0;
    float viewHeight = 0;
    if (scrollView) {
        viewHeight = scrollView->size.y;
        // The last row has no gap below it, so one spacing comes off: 10 rows of 30 with spacing 6
        // are 10 * 36 - 6 = 354 high, and a view of 200 scrolls by at most 154. A list that fits
        // gives 0, which pins it to the top.
        const float overflow = std::max(0.f, shownCount_ * rowHeight - buttonSpacing - viewHeight);
        scrollView->scrollOffset = std::clamp(scrollView->scrollOffset, 0.f, overflow);
    }
    const float offset = scrollView ? scrollView->scrollOffset : 0;
    for (size_t i = 0; i < loadButtons.size(); ++i) {
        Button* button = loadButtons[i];
        const float top = static_cast<float>(i) * rowHeight - offset;
        button->anchor = {0.5f, 0};
        button->pivot = {0.5f, 0};
        button->position = {0, top};
        // Only a button that fits whole is in view: in a view of 200, a button of 30 at top 180
        // would end at 210 and is hidden.
        const bool inView = !scrollView || (top >= 0 && top + button->size.y <= viewHeight);
        const bool shown = static_cast<int>(i) < shownCount_ && inView;
        if (button->node().ActiveSelf() != shown) button->node().SetActive(shown);
    }
}

void LoadProjectMenu::LoadProject(const std::string& projectName) {
    auto* menu = node().GetComponent<MainMenu>();
    if (const std::optional<Sentence> problem = SaveSystem::OpenProject(projectName)) {
        const Sentence refusal = MainMenu::CannotOpen(NameRule::Trimmed(projectName), *problem);
        if (menu) menu->ShowProblem(refusal);
        else Log::Info(refusal.Plain());
        return;
    }
    if (menu) menu->ShowProblem(std::nullopt);
    engine().scene.LoadScene(kWorkspaceSceneIndex);
}

void LoadProjectMenu::ConfirmDeleteProject(const std::string& projectName) {
    LOG_FAIL_IF(!deleteConfirmation, "LoadProjectMenu: no deletion confirmation");
    projectToDelete = projectName;
    if (confirmText) ShowTranslated(*confirmText, {DeleteProjectSentence(projectName)});
    deleteConfirmation->SetActive(true);
}

void LoadProjectMenu::DeleteConfirmed() {
    if (deleteConfirmation) deleteConfirmation->SetActive(false);
    // Taken and cleared in one step, so a second press finds no name and fails the check below
    // instead of deleting again.
    const std::string name = std::exchange(projectToDelete, std::string());
    LOG_FAIL_IF(name.empty(), "LoadProjectMenu: no project awaits deletion");
    SaveSystem::DeleteProject(name);
    Refresh();
}

void LoadProjectMenu::CancelDelete() {
    projectToDelete.clear();
    if (deleteConfirmation) deleteConfirmation->SetActive(false);
}

}  // namespace chipsmith
