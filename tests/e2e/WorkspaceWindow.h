#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "platform/input/Input.h"

namespace chipsmith {
class Button;
class Chip;
class ChipInterfaceEditor;
class ChipSignal;
class Pin;
class UIElement;
}  // namespace chipsmith

namespace chipsmith::e2e {

// The app's workspace scene in the real window over a data folder of its own (project
// "E2E"), with a user who acts on it in world coordinates through real Qt events: each gesture
// waits for the frames that take it in.
class WorkspaceWindow : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the workspace scene in a window of `width` x `height`.
    void OpenWorkspace(int width = 1280, int height = 720);
    // Closes the window and the back-end, as quitting the app does (the data folder stays).
    void CloseApp();

    QPoint ToWindow(Vec2 world);
    void MoveTo(Vec2 world);
    void Press(Vec2 world);
    void Release(Vec2 world);
    void Click(Vec2 world);
    void ClickUI(const UIElement& element);
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void TypeText(const std::string& text);

    // Takes the chip from the chip bar and places it at `at`; the placed chip, or null.
    Chip* PlaceChip(const std::string& chipName, Vec2 at);
    ChipSignal* AddSignal(ChipInterfaceEditor& bar, float y);
    void Connect(const Pin& from, const Pin& to);
    Button* ChipButton(const std::string& chipName);
    // Names the chip in the create menu and presses Done.
    void CreateChip(const std::string& name);
    // Clicks the control at `path` (as "/UI Manager/Import"), which opens the file dialog, and
    // picks `fileName` in it.
    void PickFileThrough(const std::string& path, const std::string& fileName);
    // Picks `fileName` in the file dialog that is opening.
    void PickInFileDialog(const std::string& fileName);
    // The control at a scene path, active or not; null when there is none.
    UIElement* Control(const std::string& path);
    // The text of the error notice when it is shown, else empty.
    std::string NoticeText();

    // Saves what the window shows as `<test>-<stage>.png` in the working folder; the path.
    std::string SaveShot(const std::string& stage);

    std::filesystem::path ProjectFolder() const;
    std::filesystem::path GlobalFolder() const;

    static constexpr const char* kProject = "E2E";
    static constexpr Vec2 kEmptyPoint{0, -3.0f};

    QTemporaryDir data;
};

}  // namespace chipsmith::e2e
