#pragma once

#include <filesystem>
#include <string>

#include "support/UserFixture.h"

namespace chipsmith {

class Chip;
class ChipBarUI;
class ChipEditor;
class ChipSignal;
class CreateMenu;
class Workbench;
class Pin;
class UIElement;

// The real workspace scene built headless over a fresh save folder (project "Test"), and a user
// acting on it. The helpers are what a user does with a finger or a mouse; each runs the frames
// its gesture takes.
class WorkspaceFixture : public UserFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Workbench& workbench();
    ChipEditor& editor();  // the active chip editor
    CreateMenu& createMenu();
    ChipBarUI& chipBar();

    // Presses a control in the middle of its rectangle and releases it.
    void ClickUI(const UIElement& element);
    void PressUI(const UIElement& element);
    // The chip bar's button named `chipName` (the first one, if several).
    UIElement* ChipButton(const std::string& chipName);
    // Takes the chip from the chip bar and places it at `at`; returns the placed chip.
    Chip* PlaceChip(const std::string& chipName, Vec2 at);
    // A click on the input (or output) bar at height y creates one signal there.
    ChipSignal* AddInput(float y);
    ChipSignal* AddOutput(float y);
    // Names the picked signal: types into the bar's name field, then clicks into empty space.
    void NameSignal(ChipSignal& signal, const std::string& name);
    // Draws a wire from one pin to another (click on each).
    void Connect(const Pin& from, const Pin& to);
    // Input A into a NOT into output OUT, drawn and named as a user would; when a part
    // could not be made, both null.
    struct NamedNot {
        ChipSignal* input = nullptr;
        ChipSignal* output = nullptr;
    };
    NamedNot BuildNamedNot();
    // The scene's one component of type T, found while hidden, shown, and a frame run.
    template <typename T>
    T* ShowHidden() {
        T* component = platform.engine.scene.FindObjectOfType<T>(true);
        if (!component) return nullptr;
        component->node().SetActive(true);
        user.Frame();
        return component;
    }
    // Opens the create-chip menu, types the name and presses Done.
    void CreateChip(const std::string& name);

    // Paths of the project "Test" and the shared folder under the fixture's data folder.
    std::filesystem::path ProjectFile(const std::string& chipName) const;
    std::filesystem::path ProjectWireFile(const std::string& chipName) const;
    std::filesystem::path GlobalFile(const std::string& chipName) const;
    std::filesystem::path GlobalWireFile(const std::string& chipName) const;

    // An empty point of the work area, for clicks that pick nothing.
    static constexpr Vec2 kEmptyPoint{0, -3.0f};

    std::filesystem::path dataFolder;

private:
    std::filesystem::path previousShippedData_;
};

std::string ReadFile(const std::filesystem::path& path);

}  // namespace chipsmith
