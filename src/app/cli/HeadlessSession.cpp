/*
 * Sets the global paths, the active project and the scene registration, then loads the workspace
 * scene and runs its first frame. The log listener is added first, so errors from the setup are
 * counted and printed too. The manager may be asked for only after Start has found one.
 */
#include "app/cli/HeadlessSession.h"

#include <iostream>
#include <system_error>

#include "app/scenes/WorkspaceScene.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "simulation/Simulation.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

// "data" beside the executable when installed so, else the sources' data folder.
fs::path ShippedDataFolder() {
    std::error_code ec;
    const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "data";
    // The error check matters: an unreadable link gives an empty path, and "data" would then be
    // looked up in the working directory.
    if (!ec && fs::is_directory(beside, ec)) return beside;
    return CHIPSMITH_SOURCE_DATA;
}

}  // namespace

std::string HeadlessSession::CheckArguments(const fs::path& dataFolder, const std::string& project) {
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) return "the data folder " + dataFolder.string() + " does not exist";
    if (!SaveSystem::IsSafeProjectName(project)) return "'" + project + "' cannot be the name of a project";
    return "";
}

HeadlessSession::HeadlessSession(const fs::path& dataFolder, const std::string& project) {
    logSubscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Info) return;
        if (level == LogLevel::Error) ++errors_;
        std::cerr << (level == LogLevel::Error ? "error: " : "warning: ") << line << '\n';
    });
    AppPaths::SetPersistentDataPath(dataFolder);
    AppPaths::SetDataPath(ShippedDataFolder());
    SaveSystem::SetActiveProject(project);
    Simulation::debugMode = false;
    platform_.engine.scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
}

// The listener holds `this`, so it must not outlive the session.
HeadlessSession::~HeadlessSession() { Log::onMessage().Remove(logSubscription_); }

bool HeadlessSession::Start(bool restoreWorkspaceFile, const std::function<void(Manager&)>& beforeStart) {
    platform_.engine.scene.LoadSceneNow(kWorkspaceSceneIndex);
    if (!Manager::instance) {
        Log::Error("The workspace scene has no manager");
        return false;
    }
    // The flag and the callback have to come between loading the scene and the first frame, in
    // which the manager starts.
    Manager::instance->restoreWorkspaceFile = restoreWorkspaceFile;
    if (beforeStart) beforeStart(*Manager::instance);
    // Only errors from the frame below decide the result; earlier ones are already in the count.
    const size_t before = errors_;
    // At time 0 the driver does not step; the manager's start loads the project.
    platform_.Frame(0);
    return errors_ == before;
}

Manager& HeadlessSession::manager() { return *Manager::instance; }

}  // namespace chipsmith
