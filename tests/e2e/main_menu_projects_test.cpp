/*
 * Runs the application from its main menu through project creation, chip making, import and
 * deletion, using mouse and keyboard events in its window. Helpers find controls in the scene
 * tree, click their centres and wait until the expected scene is active; results are checked on
 * the chip bar and in the save files. The data folder belongs to the fixture rather than to the
 * platform object, so it outlives Restart, and what is seen afterwards was read back from disk.
 * Pointers into a scene are fetched again after each scene change.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "support/WorkbenchIn.h"

#undef signals  // Qt's keyword macro would rewrite the bars' lists of signals

#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/menus/LoadProjectMenu.h"
#include "editor/menus/MainMenu.h"
#include "editor/menus/ProjectButton.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// The whole application in the real window, from its main menu, over a fresh data folder.
class ProjectsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        // The paths are static state shared by the whole process, so the old values are kept for
        // TearDown to put back.
        previousData = AppPaths::PersistentDataPath();
        previousShipped = AppPaths::DataPath();
        AppPaths::SetPersistentDataPath(data.path().toStdString());
        AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    }
    void TearDown() override {
        // The base fixture finishes while the paths still point to the test's own folder; they are
        // restored only afterwards.
        AppFixture::TearDown();
        AppPaths::SetPersistentDataPath(previousData);
        AppPaths::SetDataPath(previousShipped);
    }

    // Starts the application as main.cpp does: in the main menu, with both scenes known.
    void StartApp() {
        Open(BuildMainMenuScene);
        Scene& scene = platform->engine.scene;
        // Open builds the menu directly; registering lets later switches between menu and
        // workspace find their builders by index.
        scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
        scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    }
    void Restart() {
        // The old platform is destroyed before the new one is constructed. Assigning make_unique
        // alone would have both alive for a moment.
        platform.reset();
        platform = std::make_unique<QtPlatform>();
        StartApp();
    }

    Scene& scene() { return platform->engine.scene; }
    QPoint AtScreen(Vec2 p) { return InWindow(p); }
    QPoint AtWorld(Vec2 world) { return InWindow(platform->engine.graphics.MainCamera()->WorldToScreenPoint({world.x, world.y, 0})); }
    void Click(const UIElement& e) { ClickInWindow(AtScreen(e.ScreenRect().Center())); }
    // Typed into the widget that has the keyboard.
    void Type(const char* text) {
        QTest::keyClicks(nullptr, QString::fromUtf8(text));
        ASSERT_TRUE(WaitFrames(2));
    }
    void Key(Qt::Key key) {
        QTest::keyClick(&window(), key);
        ASSERT_TRUE(WaitFrames(2));
    }
    bool WaitForScene(int index) {
        // The index alone is not enough: three more frames pass so that the new scene has run
        // before it is clicked. False means that the scene did not come within 5 seconds or the
        // frames did not pass.
        return QTest::qWaitFor([&] { return scene().ActiveSceneIndex() == index; }, 5000) && WaitFrames(3);
    }
    // The result is dereferenced unchecked, so the path has to name an existing node that carries
    // a Button.
    Button& Control(const std::string& path) { return *scene().Find(path, true)->GetComponent<Button>(); }
    MainMenu& menu() { return *scene().Find("Main Menu")->GetComponent<MainMenu>(); }

    // Needs the main menu as the active scene, and ends in the workspace of the new project.
    void CreateProject(const char* name) {
        Click(*menu().projectNameField);
        Type(name);
        Click(*menu().confirmProjectButton);
        ASSERT_TRUE(WaitForScene(kWorkspaceSceneIndex));
        ASSERT_EQ(SaveSystem::GetNameOfProject(), name);
    }
    void OpenProject(const std::string& name) {
        for (Button* b : scene().Find("Main Menu")->GetComponent<LoadProjectMenu>()->loadButtons)
            if (b->Visible() && b->node().GetComponent<ProjectButton>()->name == name) {
                Click(*b);
                ASSERT_TRUE(WaitForScene(kWorkspaceSceneIndex));
                // Returns at once, because the buttons being looped over belong to the menu scene
                // that has just been left.
                return;
            }
        FAIL() << "no project " << name << " in the list";
    }
    void BackToMenu() {
        Click(Control("/UI Manager/Menu"));
        ASSERT_TRUE(WaitForScene(kMainMenuSceneIndex));
    }
    // A click on a bar makes a signal there; Return ends the naming it starts.
    void AddSignal(ChipInterfaceEditor& bar, float y) {
        // The bar supplies x and the caller only the height, so one helper serves the input and
        // the output bar.
        ClickInWindow(AtWorld({bar.node().Position().x, y}));
        Key(Qt::Key_Return);
        QTest::qWait(300);
    }
    // Looks only at the holder's direct children and skips inactive ones, so null means that the
    // chip is not shown on the bar, whether or not a file for it exists.
    Button* ChipButton(const std::string& chipName) {
        Node* holder = scene().FindObjectOfType<ChipBarUI>()->buttonHolder;
        for (const auto& child : holder->Children())
            if (child->name == chipName && child->ActiveInHierarchy()) return child->GetComponent<Button>();
        return nullptr;
    }
    // File("A", "HALF") is SaveData/A/HALF.txt under the data folder; the folder "Global" is the
    // one shared between projects.
    fs::path File(const std::string& folder, const std::string& chip) const {
        return fs::path(data.path().toStdString()) / "SaveData" / folder / (chip + ".txt");
    }
    fs::path WireFile(const std::string& folder, const std::string& chip) const {
        return fs::path(data.path().toStdString()) / "SaveData" / folder / "WireLayout" / (chip + ".txt");
    }

    // Created anew for each test and deleted with the fixture.
    QTemporaryDir data;
    fs::path previousData, previousShipped;
};

// Project A makes a chip; project B imports it from the shared folder, finds it on its chip bar
// and deletes it there; after a restart it is gone from B and still in A.
TEST_F(ProjectsTest, AChipMadeInOneProjectIsImportedIntoAnotherAndDeletedThereOnly) {
    StartApp();
    CreateProject("A");
    ChipEditor* editor = WorkbenchIn(platform->engine.scene)->activeChipEditor;
    ASSERT_NE(editor, nullptr);
    AddSignal(*editor->inputsEditor, 1);
    AddSignal(*editor->outputsEditor, 1);
    ASSERT_EQ(editor->inputsEditor->signals.size(), 1u);
    ASSERT_EQ(editor->outputsEditor->signals.size(), 1u);
    CreateMenu* create = scene().FindObjectOfType<CreateMenu>();
    Click(*create->menuOpenButton);
    Type("HALF");
    Click(*create->doneButton);
    ASSERT_TRUE(fs::exists(File("A", "HALF")));
    // Finishing the chip has to write it twice, to the project and to the shared folder; the
    // import below relies on the second copy.
    ASSERT_TRUE(fs::exists(File("Global", "HALF")));
    ASSERT_NE(ChipButton("HALF"), nullptr);

    BackToMenu();
    CreateProject("B");
    // Proves that the chip is absent beforehand, so that its later appearance can only come from
    // the import.
    EXPECT_EQ(ChipButton("HALF"), nullptr);
    Click(Control("/UI Manager/Import"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->fileDialog.Current() != nullptr; }, 5000));
    QFileDialog* dialog = platform->fileDialog.Current();
    // The dialog has to start in the shared folder, because only a bare file name is typed into
    // it.
    EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), File("Global", "HALF").parent_path());
    // The user types the file's name and confirms.
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The line edit is looked up by the object name that Qt's own file dialog gives it; a native
    // dialog would have no such child.
    ASSERT_NE(fileName, nullptr);
    QTest::keyClicks(fileName, QStringLiteral("HALF.txt"));
    QTest::keyClick(fileName, Qt::Key_Return);
    // The workbench is tested first: ChipButton dereferences the chip bar, which may be missing
    // while the scene is being replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return WorkbenchIn(platform->engine.scene) && ChipButton("HALF"); }, 5000));
    EXPECT_TRUE(fs::exists(File("B", "HALF")));
    EXPECT_TRUE(fs::exists(WireFile("B", "HALF")));

    // The chip is not clicked; resting the pointer on its button is what tells the Delete key
    // which chip is meant.
    QTest::mouseMove(&window(), AtScreen(ChipButton("HALF")->ScreenRect().Center()));
    ASSERT_TRUE(WaitFrames(3));
    Key(Qt::Key_Delete);
    Node* confirmation = scene().Find("/UI Manager/Delete Confirmation", true);
    ASSERT_TRUE(confirmation->ActiveSelf());
    Click(Control("/UI Manager/Delete Confirmation/Delete from this project"));
    // Deletion must close the confirmation and remove only B's file; the copies in A and the
    // shared folder stay.
    EXPECT_FALSE(confirmation->ActiveSelf());
    EXPECT_FALSE(fs::exists(File("B", "HALF")));
    EXPECT_TRUE(fs::exists(File("A", "HALF")));
    EXPECT_TRUE(fs::exists(File("Global", "HALF")));

    // A fresh platform has nothing in memory, so the chip bars now reflect only what was saved: B
    // without the chip, A still with it.
    Restart();
    OpenProject("B");
    EXPECT_EQ(ChipButton("HALF"), nullptr);
    BackToMenu();
    OpenProject("A");
    EXPECT_NE(ChipButton("HALF"), nullptr);
}

}  // namespace
}  // namespace chipsmith::e2e
