/*
 * Starts the windowed editor. Options that need no window are answered first; then the application
 * object, the shipped data, the frame statistics and the platform are set up in that order, and
 * StartApp fills the scene before the window is shown. Usage errors exit with 2 and failed starts
 * with 1.
 */
#include <QApplication>
#include <QStandardPaths>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AppStart.h"
#include "app/ShippedData.h"
#include "platform/qt/FrameStats.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QuitSignals.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

using namespace chipsmith;

int main(int argc, char** argv) {
    // Taken first, so the launch time given to the frame statistics includes all of the start-up.
    const auto launch = FrameStats::Clock::now();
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

    // Qt takes this policy only before the application object exists.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    // Both names become part of the AppDataLocation path, so they are set before defaultData is
    // computed.
    QApplication::setOrganizationName(QStringLiteral("Chipsmith"));
    QApplication::setApplicationName(QStringLiteral("Chipsmith"));

    Log::SetEchoToStderr(true);
    // applicationDirPath needs the application object made above.
    const ShippedData shipped = ShippedData::Beside(QCoreApplication::applicationDirPath().toStdString());
    if (!shipped.error.empty()) {
        std::cerr << "chipsmith: " << shipped.error << '\n';
        return 1;
    }
    AppPaths::SetDataPath(shipped.folder);
    std::unique_ptr<FrameStats> frameStats;  // outlives the window that writes to it
    if (options.frameStats) {
        std::string error;
        frameStats = FrameStats::Open(*options.frameStats, launch, error);
        if (!frameStats) {
            std::cerr << "chipsmith: " << error << '\n';
            return 1;
        }
    }
    QtPlatform platform;
    // Borrowed, not owned, and null when no statistics were asked for.
    platform.frameStats = frameStats.get();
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
