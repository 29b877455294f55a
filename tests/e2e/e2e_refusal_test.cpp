#include <QTest>
#include <string>

#include "WorkspaceWindow.h"
#include "app/scenes/MainMenuScene.h"
#include "editor/controls/NameFieldFilter.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/menus/MainMenu.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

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

// A folder separator never gets into the field: it is dropped, and that is said beside the
// field. A device's name gets in, and is refused below the columns with the reason.
TEST_F(Refusals, ASeparatorIsDroppedBesideTheFieldAndADevicesNameIsRefusedBelowTheColumns) {
    Open(BuildMainMenuScene);
    MainMenu& menu = *platform->engine.scene.Find("/Main Menu")->GetComponent<MainMenu>();
    ClickUI(*menu.projectNameField);
    TypeText("con/");
    EXPECT_EQ(menu.projectNameField->text(), "con");
    const Label& dropped = *menu.projectNameField->node().GetComponent<NameFieldFilter>()->messageLabel;
    ExpectShown(dropped, "\u201C/\u201D is not allowed in a name");
    SaveShot("dropped");

    ClickUI(*menu.confirmProjectButton);
    ExpectShown(*menu.messageLabel, "\"con\" cannot be opened: \"con\" is the name of a device");
    EXPECT_EQ(dropped.text, "") << "the emptied field has nothing dropped left to explain";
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
