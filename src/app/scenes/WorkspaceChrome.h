#pragma once

#include <memory>

#include "platform/graphics/Material.h"

namespace chipsmith {

class ChipEditor;
class ChipEditorOptions;
class CreateMenu;
class DebugConsole;
class Workbench;
class Node;
class PinNameDisplayManager;
class Scene;
class ThemeColor;
class FillAnimation;

// What the workspace's view and theme controls act on.
struct ChromeTargets {
    ChipEditor* editorTemplate = nullptr;  // its work area, border and bars take the theme
    std::shared_ptr<Material> chipBodyOutline;
    CreateMenu* createMenu = nullptr;  // its Done button gets the fill effect
    ChipEditorOptions* pinNameOptions = nullptr;
    Node* uiManager = nullptr;
    Node* templates = nullptr;  // inactive holder of the pin-name label template
    Workbench* workbench = nullptr;  // its active editor's work area is sized by the area panel
};

struct WorkspaceChrome {
    Node* themeRoot = nullptr;
    ThemeColor* theme = nullptr;
    Node* themePanel = nullptr;  // the sliders, Save and Reset; opened by the "Theme" button
    Node* pinNameRoot = nullptr;
    PinNameDisplayManager* pinNames = nullptr;
    DebugConsole* console = nullptr;  // its node starts hidden; F12 shows it
    FillAnimation* doneFill = nullptr;
    Node* workAreaPanel = nullptr;  // the area's width and height; opened by the "Work area" button
};

// The view and theme controls of the workspace, every node that has hooks built inactive (the
// caller activates `themeRoot` and `pinNameRoot` once the chip editor and the interface are
// awake): the theme colour on a root of its own with its controls in the interface, the
// pin-name display, the on-screen log with its F12 toggle, and the fill of the Done button that
// sweeps in while it is pressed (the chip is being packaged) and out when the menu opens again.
// The "Work area" button in the left column opens the panel that sizes the work area. Lays the
// pin-name mode toggles out in a row above the chip bar.
WorkspaceChrome BuildWorkspaceChrome(Scene& scene, const ChromeTargets& targets);

}  // namespace chipsmith
