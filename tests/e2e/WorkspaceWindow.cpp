/*
 * Plays the user of the workspace: world points become window pixels through the main camera, Qt
 * Test sends the mouse and key events, and frames run after each gesture so that the next step
 * sees its effect. Placing a chip, adding a signal or drawing a wire is a series of such clicks,
 * and where a new object is returned, it is read back from the editor's own lists. SetUp has to
 * come before the scene is opened, because it selects the data folder and the project.
 */
#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

// Qt's keyword macro would rewrite the bar's list of signals; nothing below uses the keyword.
#undef signals

#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Simulation.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {

void WorkspaceWindow::SetUp() {
    AppFixture::SetUp();
    ASSERT_TRUE(data.isValid());
    // Set before the project is selected, so that the project's files land in the temporary
    // folder.
    AppPaths::SetPersistentDataPath(data.path().toStdString());
    ASSERT_TRUE(SaveSystem::SetActiveProject(kProject));
}

void WorkspaceWindow::TearDown() {
    AppFixture::TearDown();
    // The folder is removed by the destructor of `data`, which runs after TearDown, so this is
    // still in time. The variable only has to exist; its value is not read.
    if (std::getenv("CHIPSMITH_KEEP_TEST_FILES")) data.setAutoRemove(false);
}

void WorkspaceWindow::OpenWorkspace(int width, int height) { Open(BuildWorkspaceScene, width, height); }

void WorkspaceWindow::CloseApp() {
    platform->window().close();
    // Reset first, so that the old platform is gone before the new one is constructed. Nodes,
    // chips and editors obtained from the old engine must not be used afterwards, and the scene
    // has to be opened again.
    platform.reset();
    platform = std::make_unique<QtPlatform>();
}

QPoint WorkspaceWindow::ToWindow(Vec2 world) {
    const Camera* camera = platform->engine.graphics.MainCamera();
    return InWindow(camera ? camera->WorldToScreenPoint({world.x, world.y, 0}) : Vec2{});
}

void WorkspaceWindow::MoveTo(Vec2 world) {
    QTest::mouseMove(&window(), ToWindow(world));
    EXPECT_TRUE(WaitFrames(2));
}

void WorkspaceWindow::Press(Vec2 world) {
    QTest::mousePress(&window(), Qt::LeftButton, {}, ToWindow(world));
    EXPECT_TRUE(WaitFrames(2));
}

void WorkspaceWindow::Release(Vec2 world) {
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, ToWindow(world));
    EXPECT_TRUE(WaitFrames(2));
}

void WorkspaceWindow::Click(Vec2 world) {
    // Hover, press and release get two frames each, so the target is hovered before the press, and
    // press and release fall in different frames.
    MoveTo(world);
    Press(world);
    Release(world);
}

void WorkspaceWindow::ClickUI(const UIElement& element) { ClickInWindow(InWindow(element.ScreenRect().Center())); }

void WorkspaceWindow::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyPress(&window(), key, modifiers);
    EXPECT_TRUE(WaitFrames(2));
    QTest::keyRelease(&window(), key, modifiers);
    EXPECT_TRUE(WaitFrames(2));
}

void WorkspaceWindow::TypeText(const std::string& text) {
    // Goes byte by byte, so the text has to be plain ASCII. No frames are awaited between the
    // characters, only after the last one.
    for (const char c : text) QTest::keyClick(&window(), c);
    EXPECT_TRUE(WaitFrames(3));
}

Button* WorkspaceWindow::ChipButton(const std::string& chipName) {
    auto* bar = platform->engine.scene.FindObjectOfType<ChipBarUI>();
    if (!bar || !bar->buttonHolder) return nullptr;
    for (const auto& child : bar->buttonHolder->Children())
        if (child->name == chipName && child->ActiveSelf()) return child->GetComponent<Button>();
    return nullptr;
}

Chip* WorkspaceWindow::PlaceChip(const std::string& chipName, Vec2 at) {
    Button* button = ChipButton(chipName);
    ChipEditor* editor = WorkbenchIn(platform->engine.scene)->activeChipEditor;
    if (!button || !editor) return nullptr;
    // Success is judged by growth: with 2 chips before and 3 after, the last is returned; if there
    // are still 2, nothing was placed and the result is null.
    const size_t before = editor->chipInteraction->allChips.size();
    ClickUI(*button);
    MoveTo(at);
    Click(at);
    const auto& chips = editor->chipInteraction->allChips;
    return chips.size() > before ? chips.back() : nullptr;
}

ChipSignal* WorkspaceWindow::AddSignal(ChipInterfaceEditor& bar, float y) {
    const size_t before = bar.signals.size();
    Click({bar.node().Position().x, y});
    // A click can add a whole group; then this is the group's last signal.
    ChipSignal* added = bar.signals.size() > before ? bar.signals.back() : nullptr;
    // A click into empty space ends the pick, and the properties panel hides after 0.1 s.
    Click(kEmptyPoint);
    QTest::qWait(200);
    return added;
}

void WorkspaceWindow::Connect(const Pin& from, const Pin& to) {
    Click(from.node().Position().XY());
    Click(to.node().Position().XY());
}

// At most 64 backspaces are sent, so a field that ignores them cannot hang the test. For a
// reopened chip named "INV" the loop ends after three.
void WorkspaceWindow::CreateChip(const std::string& name) {
    auto* menu = platform->engine.scene.FindObjectOfType<CreateMenu>();
    ASSERT_NE(menu, nullptr);
    ClickUI(*menu->menuOpenButton);
    // A reopened chip's name is in the field already: the user erases it first.
    for (int i = 0; i < 64 && !menu->chipNameField->text().empty(); ++i) PressKey(Qt::Key_Backspace);
    TypeText(name);
    ClickUI(*menu->doneButton);
    ASSERT_TRUE(WaitFrames(3));
}

void WorkspaceWindow::PickFileThrough(const std::string& path, const std::string& fileName) {
    UIElement* control = Control(path);
    ASSERT_NE(control, nullptr) << path;
    ClickUI(*control);
    PickInFileDialog(fileName);
}

void WorkspaceWindow::PickInFileDialog(const std::string& fileName) {
    // The dialog appears some time after the click, hence the wait. A failed ASSERT leaves only
    // this helper; the calling test goes on unless it checks for fatal failures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->fileDialog.Current() != nullptr; }, 5000));
    // This is the object name inside Qt's own file dialog; a native dialog has no such child.
    auto* name = platform->fileDialog.Current()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QString::fromStdString(fileName));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->fileDialog.Current() == nullptr; }, 5000));
    ASSERT_TRUE(WaitFrames(3));
}

UIElement* WorkspaceWindow::Control(const std::string& path) {
    Node* node = platform->engine.scene.Find(path, true);
    return node ? node->GetComponent<UIElement>() : nullptr;
}

std::string WorkspaceWindow::NoticeText() {
    Node* message = platform->engine.scene.Find("/UI Manager/Error Notice/Message", true);
    if (!message || !message->ActiveSelf()) return "";
    const auto* label = message->GetComponentInChildren<Label>(true);
    return label ? label->text : "";
}

std::string WorkspaceWindow::SaveShot(const std::string& stage) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Stage "dragged" of test T in suite S gives "S.T-dragged.png". Parameterised tests have
    // slashes in their names, which would otherwise be taken for folders.
    const QString name = QStringLiteral("%1.%2-%3.png")
                             .arg(info->test_suite_name(), info->name(), QString::fromStdString(stage))
                             .replace('/', '_');
    const QString path = QDir::current().absoluteFilePath(name);
    EXPECT_TRUE(Screenshot().save(path)) << path.toStdString();
    return path.toStdString();
}

std::filesystem::path WorkspaceWindow::ProjectFolder() const {
    return std::filesystem::path(data.path().toStdString()) / "SaveData" / kProject;
}

std::filesystem::path WorkspaceWindow::GlobalFolder() const {
    return std::filesystem::path(data.path().toStdString()) / "SaveData" / "Global";
}

}  // namespace chipsmith::e2e
