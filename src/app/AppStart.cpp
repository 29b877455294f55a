#include "app/AppStart.h"

#include "app/AppOptions.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {

bool StartApp(const AppOptions& options, const std::filesystem::path& defaultDataFolder, Scene& scene) {
    AppPaths::SetPersistentDataPath(options.dataFolder.value_or(defaultDataFolder));
    scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
    scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    if (options.project && !SaveSystem::SetActiveProject(*options.project)) return false;
    scene.LoadSceneNow(options.FirstScene());
    return true;
}

}  // namespace chipsmith
