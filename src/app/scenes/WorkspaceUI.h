#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace chipsmith {

class ChipBarUI;
class ChipEditorOptions;
class CreateMenu;
class Workbench;
class Node;
class Scene;
class Simulation;

struct WorkspaceUI {
    Node* uiManager = nullptr;
    CreateMenu* createMenu = nullptr;
    ChipBarUI* chipBar = nullptr;
    ChipEditorOptions* pinNameOptions = nullptr;
};

// The colours the create-chip menu proposes, one after another.
std::vector<Color> SuggestedChipColours();

// The interface of the workspace under the root "UI Manager", built inactive: the create-chip
// menu (its first child), the chip bar, the delete button, the simulation controls and the
// pin-name mode toggles, each handed the workbench it works for. Every control is at least 40
// pixels tall, for a finger.
WorkspaceUI BuildWorkspaceUI(Scene& scene, Simulation& simulation, Workbench& workbench);

}  // namespace chipsmith
