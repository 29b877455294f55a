#include <QTest>
#include <string>

#include "WorkspaceWindow.h"
#include "app/scenes/MainMenuScene.h"
#include "persistence/MainMenu.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "ui/CreateMenu.h"

namespace chipsmith::e2e {
namespace {

// Refused names are refused with the reason in the window, under the user's eyes.
class Refusals : public WorkspaceWindow {
protected:
    // The label's text, shown inside the window.
    void ExpectShown(const Label& label, const std::string& part) {
        EXPECT_NE(label.text.find(part), std::string::npos) << label.text;
        EXPECT_TRUE(label.Visible());
        const Rect r = label.ScreenRect();
        const QSize window = platform->window().size();
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.width() && r.y + r.height <= window.height());
    }
};

TEST_F(Refusals, AProjectNameWithAFolderSeparatorIsRefusedWithTheReasonBelowTheColumns) {
    Open(BuildMainMenuScene);
    MainMenu& menu = *platform->engine.scene.Find("/Main Menu")->GetComponent<MainMenu>();
    ClickUI(*menu.projectNameField);
    TypeText("../x");
    ClickUI(*menu.confirmProjectButton);
    ExpectShown(*menu.messageLabel, "\"../x\" cannot be opened: ");
    SaveShot("project");
}

TEST_F(Refusals, ABuiltInChipsNameIsRefusedWithTheReasonInTheCreateMenu) {
    OpenWorkspace();
    CreateMenu& menu = *platform->engine.scene.FindObjectOfType<CreateMenu>();
    ClickUI(*menu.menuOpenButton);
    TypeText("and");
    EXPECT_FALSE(menu.doneButton->interactable);
    ASSERT_NE(menu.problemLabel, nullptr);
    ExpectShown(*menu.problemLabel, "AND");
    SaveShot("chip");
}

}  // namespace
}  // namespace chipsmith::e2e
