#pragma once

#include <filesystem>

namespace chipsmith {

class Scene;
struct AppOptions;

// Opens what the window's command line asks for: the data folder of --data (else
// `defaultDataFolder`), both scenes registered, and the first scene loaded. With --project the
// project becomes the active one before the workspace loads, as opening it from the main menu
// does; the workspace's start then creates its folders and loads its chips. `options` must
// have parsed without error. False, with the error logged, when the project cannot be made
// active.
bool StartApp(const AppOptions& options, const std::filesystem::path& defaultDataFolder, Scene& scene);

}  // namespace chipsmith
