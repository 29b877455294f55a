#pragma once

namespace chipsmith {

class Scene;

// Scene 1, the workspace, as an authored scene would hold it: "Main Camera", "Simulation",
// "Workbench" with every template, the active chip editor, "View" and "UI Manager".
void BuildWorkspaceScene(Scene& scene);

inline constexpr int kWorkspaceSceneIndex = 1;

}  // namespace chipsmith
