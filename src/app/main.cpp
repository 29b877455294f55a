/*
 * Starts the windowed program: Qt first, then the options, the data folders, the platform and the
 * first scene, and last the event loop. The order matters, because the folder lookups rely on the
 * application object and its names, and a scene can be loaded only once it is registered. Bad
 * options or an unknown scene number end the process with status 2 before a window is shown.
 */
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <iostream>

#include "app/AppOptions.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "platform/qt/QtPlatform.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

using namespace chipsmith;

namespace {

constexpr int kWorkspaceScene = 1;

// The shipped data folder: "data" beside the executable when installed so, else the sources'.
std::filesystem::path ShippedDataFolder() {
    // Needs the QApplication to exist, since Qt derives the executable's folder from it.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    if (QDir(beside).exists()) return beside.toStdString();
    return CHIPSMITH_SOURCE_DATA;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt accepts this policy only before the application object is constructed.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);  // takes Qt's own arguments out of argv
    // Both names become part of the AppDataLocation path queried below, so they are set before it.
    QApplication::setOrganizationName(QStringLiteral("Chipsmith"));
    QApplication::setApplicationName(QStringLiteral("Chipsmith"));

    const AppOptions options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << options.error << '\n' << AppOptions::Usage(argv[0]);
        return 2;
    }
    if (options.help) {
        std::cout << AppOptions::Usage(argv[0]);
        return 0;
    }

    Log::SetEchoToStderr(true);
    AppPaths::SetPersistentDataPath(options.dataFolder
                                        ? *options.dataFolder
                                        : std::filesystem::path(QStandardPaths::writableLocation(
                                              QStandardPaths::AppDataLocation).toStdString()));
    AppPaths::SetDataPath(ShippedDataFolder());

    QtPlatform platform;
    Scene& scene = platform.engine.scene;
    scene.Register(kMainMenuSceneIndex, BuildMainMenuScene);
    scene.Register(kWorkspaceScene, BuildWorkspaceScene);
    // Without a scene option the main menu comes first.
    const int first = options.scene.value_or(kMainMenuSceneIndex);
    if (first != kWorkspaceScene && first != kMainMenuSceneIndex) {
        std::cerr << "There is no scene " << first << "\n";
        return 2;
    }
    scene.LoadSceneNow(first);
    platform.Show();
    return QApplication::exec();
}
