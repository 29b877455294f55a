#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AppStart.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QuitSignals.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

using namespace chipsmith;

namespace {

// The shipped data folder: "data" beside the executable when installed so, else the sources'.
std::filesystem::path ShippedDataFolder() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    if (QDir(beside).exists()) return beside.toStdString();
    return CHIPSMITH_SOURCE_DATA;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object, which needs a display: usage errors, --help and --version
    // are answered without one.
    const AppOptions options = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << options.error << '\n' << AppOptions::Usage(argv[0]);
        return 2;
    }
    if (options.help) {
        std::cout << AppOptions::Usage(argv[0]);
        return 0;
    }
    if (options.version) {
        std::cout << "chipsmith " CHIPSMITH_VERSION "\n";
        return 0;
    }

    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Chipsmith"));
    QApplication::setApplicationName(QStringLiteral("Chipsmith"));

    Log::SetEchoToStderr(true);
    AppPaths::SetDataPath(ShippedDataFolder());
    QtPlatform platform;
    const std::filesystem::path defaultData =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    if (!StartApp(options, defaultData, platform.engine.scene)) return 1;
    // A logout, a shutdown or kill saves the workspace as closing the window does.
    const QuitSignals quitSignals([&platform](int signal) {
        Log::Info("Quitting on signal " + std::to_string(signal));
        platform.QuitNow();
    });
    if (!quitSignals.Watching()) Log::Warning("The quit signals could not be watched: they end the application unsaved");
    platform.Show();
    return QApplication::exec();
}
