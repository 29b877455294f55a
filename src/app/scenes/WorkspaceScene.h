#pragma once

#include "editor/SceneIndex.h"

namespace chipsmith {

class Scene;

// The workspace scene, as an authored scene would hold it: "Main Camera", "Simulation",
// "Workbench" with every template, the active chip editor, "View" and "UI Manager".
void BuildWorkspaceScene(Scene& scene);

}  // namespace chipsmith
