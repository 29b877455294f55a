#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "WorkspaceWindow.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/controls/DebugConsole.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// Keys typed into a text field of the real window are the field's: the chip, wire, bar and zoom
// keys and the keyboard chips leave them alone, while F12 and the field's own Return still act.
class TextFieldKeys : public WorkspaceWindow {
protected:
    Scene& scene() { return platform->engine.scene; }
    ChipEditor& editor() { return *WorkbenchIn(platform->engine.scene)->activeChipEditor; }
    CreateMenu& createMenu() { return *scene().FindObjectOfType<CreateMenu>(); }
    // Ctrl with a key, carrying the control character X11 gives it (QTest would type the letter).
    void ControlKey(Qt::Key key, char typed) {
        const QString text = QString(QChar(typed));
        QTest::sendKeyEvent(QTest::Press, &window(), key, text, Qt::ControlModifier);
        EXPECT_TRUE(WaitFrames(2));
        QTest::sendKeyEvent(QTest::Release, &window(), key, text, Qt::ControlModifier);
        EXPECT_TRUE(WaitFrames(2));
    }
    int KeyboardOutputs(const Chip& key) {
        int bits = 0;
        for (const Pin* pin : key.outputPins) bits = bits * 2 + (pin->State() == 1 ? 1 : 0);
        return bits;
    }
};

TEST_F(TextFieldKeys, TheChipNameTakesTheKeysWhileAChipIsSelected) {
    OpenWorkspace();
    Chip* chip = PlaceChip("NOT", {0, 0});
    ASSERT_NE(chip, nullptr);
    const Ref<Chip> alive(chip);
    Click({0, 0});
    ASSERT_EQ(editor().chipInteraction->selectedChips.size(), 1u);
    ControlKey(Qt::Key_C, '\x03');  // a chip on the clipboard that Ctrl+V would paste
    const size_t chips = editor().chipInteraction->allChips.size();
    const float rotation = chip->node().LocalRotation();
    const Camera* camera = platform->engine.graphics.MainCamera();
    ASSERT_NE(camera, nullptr);
    const float viewSize = camera->orthographicSize;
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));

    ClickUI(*createMenu().menuOpenButton);
    ASSERT_TRUE(createMenu().chipNameField->isFocused());
    TypeText("eq");
    EXPECT_EQ(createMenu().chipNameField->text(), "EQ");
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(createMenu().chipNameField->text(), "E");
    PressKey(Qt::Key_Delete);
    ControlKey(Qt::Key_V, '\x16');
    EXPECT_EQ(createMenu().chipNameField->text(), "E7");
    PressKey(Qt::Key_Equal, Qt::ControlModifier);
    PressKey(Qt::Key_Minus, Qt::ControlModifier);
    SaveShot("typed");

    ASSERT_TRUE(alive) << "Backspace or Delete deleted the selected chip";
    EXPECT_EQ(chip->node().LocalRotation(), rotation) << "E or Q rotated the selected chip";
    EXPECT_EQ(editor().chipInteraction->allChips.size(), chips) << "Backspace, Delete or Ctrl+V changed the chips";
    EXPECT_EQ(editor().chipInteraction->selectedChips.size(), 1u);
    EXPECT_EQ(camera->orthographicSize, viewSize) << "Ctrl with = or - zoomed";

    auto* console = scene().FindObjectOfType<DebugConsole>(true);
    ASSERT_NE(console, nullptr);
    PressKey(Qt::Key_F12);
    EXPECT_TRUE(console->node().ActiveSelf()) << "F12 shows the log, also while a field has the keys";
    PressKey(Qt::Key_F12);
    EXPECT_FALSE(console->node().ActiveSelf());

    // Once the menu is closed the same keys act on the workspace again.
    ClickUI(*createMenu().cancelButton);
    ASSERT_FALSE(createMenu().chipNameField->isFocused());
    Click({0, 0});
    PressKey(Qt::Key_E);
    EXPECT_NE(chip->node().LocalRotation(), rotation);
}

TEST_F(TextFieldKeys, ASignalNameTakesPlusAndTheKeyboardChipGetsNothing) {
    OpenWorkspace();
    Chip* key = PlaceChip("KEY", {0, 0});
    ASSERT_NE(key, nullptr);
    ChipInterfaceEditor& inputs = *editor().inputsEditor;
    ChipSignal* signal = AddSignal(inputs, 1.0f);
    ASSERT_NE(signal, nullptr);

    // Picking the signal gives its name field the keys.
    Click({inputs.node().Position().x, 1.0f});
    ASSERT_EQ(inputs.selectedSignals.size(), 1u);
    ASSERT_NE(platform->engine.ui.FocusedField(), nullptr);
    MoveTo({inputs.node().Position().x, -2.0f});  // over an empty part of the bar
    QTest::keyPress(&window(), Qt::Key_A);
    ASSERT_TRUE(WaitFrames(4));
    EXPECT_EQ(KeyboardOutputs(*key), 0) << "the keyboard chip saw a letter typed into a name";
    QTest::keyRelease(&window(), Qt::Key_A);
    PressKey(Qt::Key_Plus);
    PressKey(Qt::Key_Equal);
    EXPECT_EQ(inputs.currentGroupSize, 1) << "a plus typed into the name made a group";
    EXPECT_EQ(signal->signalName.substr(signal->signalName.size() - 3), "a+=");

    // Return ends the editing, as it always did; then the keys are the workspace's again.
    PressKey(Qt::Key_Return);
    QTest::qWait(200);
    ASSERT_TRUE(WaitFrames(3));
    EXPECT_TRUE(inputs.selectedSignals.empty());
    EXPECT_EQ(platform->engine.ui.FocusedField(), nullptr);
    QTest::keyPress(&window(), Qt::Key_A);
    // The chip sees the key at its next step, which a loaded machine may put off by some frames.
    (void)QTest::qWaitFor([&] { return KeyboardOutputs(*key) == 'a'; }, 3000);
    EXPECT_EQ(KeyboardOutputs(*key), 'a');
    QTest::keyRelease(&window(), Qt::Key_A);
    ASSERT_TRUE(WaitFrames(2));
}

}  // namespace
}  // namespace chipsmith::e2e
