/*
 * Walks once through the main menu and the workspace together: a project is created by name, the
 * workspace opens, its menu control leads back, and the project is opened again from the list.
 * Both scene builders are registered before the first load, because the walk goes from each scene
 * to the other. The active scene and the files on disk show that the steps were taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/menus/LoadProjectMenu.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "editor/workspace/Workbench.h"
#include "main_menu_support.h"
#include "platform/ui/Controls.h"
#include "support/WorkbenchIn.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// Both real scenes of the application, the main menu opened first.
class MenuAndWorkspace : public MenuUserTest {
protected:
    void SetUp() override {
        engine().scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
        engine().scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
        engine().scene.LoadSceneNow(kMainMenuSceneIndex);
        user.Frame();
    }
    // Found anew on each call: coming back from the workspace loads the menu scene again, and a
    // reference kept from before would point to nodes of the earlier one.
    MainMenu& menu() { return *engine().scene.Find("Main Menu")->GetComponent<MainMenu>(); }
    LoadProjectMenu& list() { return *engine().scene.Find("Main Menu")->GetComponent<LoadProjectMenu>(); }
    Button& WorkspaceControl(const std::string& name) {
        return *engine().scene.Find("/UI Manager/" + name)->GetComponent<Button>();
    }
    std::vector<std::string> ListedProjects() {
        std::vector<std::string> names;
        for (Button* b : list().loadButtons)
            if (b->Visible()) names.push_back(b->node().GetComponent<ProjectButton>()->name);
        return names;
    }
};

TEST_F(MenuAndWorkspace, ANewProjectOpensTheWorkspaceAndItsMenuControlLeadsBackToTheList) {
    TypeInto(*menu().projectNameField, "Alpha");
    ClickOn(*menu().confirmProjectButton);
    user.Frame();
    ASSERT_EQ(engine().scene.ActiveSceneIndex(), kWorkspaceSceneIndex);
    ASSERT_NE(WorkbenchIn(engine().scene), nullptr);
    EXPECT_TRUE(fs::is_directory(data.root / "SaveData" / "Alpha" / "WireLayout"));

    ClickOn(WorkspaceControl("Menu"));
    user.Frame();
    ASSERT_EQ(engine().scene.ActiveSceneIndex(), kMainMenuSceneIndex);
    EXPECT_EQ(ListedProjects(), (std::vector<std::string>{"Alpha"}));
    // Leaving saved the (empty, unnamed) workspace as the project's workspace file.
    EXPECT_TRUE(fs::exists(data.root / "SaveData" / "Alpha" / ".txt"));

    // Alpha is the one project there is, so the first button is its button; the name checked
    // afterwards shows that the same project was opened again.
    ClickOn(*list().loadButtons[0]);
    user.Frame();
    EXPECT_EQ(engine().scene.ActiveSceneIndex(), kWorkspaceSceneIndex);
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "Alpha");
}

}  // namespace
}  // namespace chipsmith
