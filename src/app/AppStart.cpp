/*
 * Carries out the parsed options in a fixed order: data folder, scene registrations, project,
 * first scene. The folder comes first because opening a project makes a folder, and both scenes
 * are registered before one is loaded by its index.
 */
#include "app/AppStart.h"

#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/menus/MainMenu.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace chipsmith {

bool StartApp(const AppOptions& options, const std::filesystem::path& defaultDataFolder, Scene& scene) {
    AppPaths::SetPersistentDataPath(options.dataFolder.value_or(defaultDataFolder));
    scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
    scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    if (options.project) {
        // As the main menu's Open: the folder made, the project's lock taken.
        if (const std::optional<Sentence> problem = SaveSystem::OpenProject(*options.project)) {
            // Returning here leaves no scene loaded, though the data folder and the registrations
            // stay set.
            Log::Error(MainMenu::CannotOpen(*options.project, *problem).Plain());
            return false;
        }
    }
    scene.LoadSceneNow(options.FirstScene());
    return true;
}

}  // namespace chipsmith
