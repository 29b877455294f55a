#pragma once

#include <vector>

#include "editor/SceneIndex.h"

namespace chipsmith {

class Scene;

// Scene 0, the main menu: "Main Camera" and "Main Menu" with the new-project field, the project
// list, the window sizes, full screen, quit, about and credits, and the confirmation of a
// project's deletion.
void BuildMainMenuScene(Scene& scene);

// The window widths the menu offers, each at 16:9.
const std::vector<int>& MainMenuWindowWidths();

}  // namespace chipsmith
