#pragma once

namespace chipsmith {

// The application's two scenes, as the engine's scene list numbers them.
inline constexpr int kMainMenuSceneIndex = 0;
inline constexpr int kWorkspaceSceneIndex = 1;

}  // namespace chipsmith
