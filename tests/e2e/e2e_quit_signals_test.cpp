#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "WorkspaceWindow.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// The components of the unfinished workspace on disk, by name; empty when there is none.
std::vector<std::string> WorkspaceOnDisk(const fs::path& project) {
    const auto text = FileSystem::ReadAllText(project / ".txt");
    const auto chip = text ? ChipFileJson::ReadSavedChip(*text, "workspace") : std::nullopt;
    std::vector<std::string> names;
    if (chip)
        for (const auto& component : chip->savedComponentChips) names.push_back(component.chipName);
    return names;
}

// The end of the desktop session quits as a signal does: the workspace is saved, no question.
class SessionEnd : public WorkspaceWindow {};

TEST_F(SessionEnd, SavesTheWorkspaceAndQuits) {
    OpenWorkspace();
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    ASSERT_NE(PlaceChip("AND", {2, 0}), nullptr);
    platform->QuitNow();
    EXPECT_EQ(WorkspaceOnDisk(ProjectFolder()), (std::vector<std::string>{"NOT", "AND"}));
}

struct QuitSignal {
    const char* name;
    int number;
};

// The application itself, started as a user starts it and ended by a signal: it saves the
// unfinished workspace as closing the window does, then exits.
class SignalQuit : public ::testing::TestWithParam<QuitSignal> {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        // A workspace of the last visit, which the start restores into the editor.
        ASSERT_TRUE(FileSystem::CreateDirectories(project));
        ASSERT_TRUE(FileSystem::WriteAllText(project / ".txt", R"({"name": "", "creationIndex": 0, "savedComponentChips": [
            {"chipName": "NOT", "posX": 1, "posY": 1, "inputPins": [{"name": "IN", "parentChipIndex": -1,
             "parentChipOutputIndex": -1, "isCylic": false}], "outputPinNames": ["OUT"]}]})"));
    }
    // Starts the application on the project, runs `meanwhile` once it has loaded, then sends
    // `signal` and waits for the end; what it wrote on stderr.
    std::string RunUntil(int signal, const std::function<void()>& meanwhile) {
        QProcess app;
        app.setProcessChannelMode(QProcess::SeparateChannels);
        // The system libraries' own leaks, which a sanitized build would report at exit.
        const QString suppressions = data.filePath(QStringLiteral("lsan.supp"));
        EXPECT_TRUE(FileSystem::WriteAllText(suppressions.toStdString(), "leak:libdbus-1.so\nleak:libfontconfig.so\n"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(CHIPSMITH_WINDOW_PROGRAM),
                  {QStringLiteral("--data"), data.path(), QStringLiteral("--project"), QStringLiteral("P")});
        EXPECT_TRUE(app.waitForStarted(10000));
        QByteArray err;
        const bool loaded = QTest::qWaitFor([&] {
            err += app.readAllStandardError();
            return err.contains("Load time: ");
        }, 20000);
        EXPECT_TRUE(loaded) << err.toStdString();
        meanwhile();
        ::kill(static_cast<pid_t>(app.processId()), signal);
        EXPECT_TRUE(app.waitForFinished(20000));
        err += app.readAllStandardError();
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(app.exitCode(), 0) << err.toStdString();
        return err.toStdString();
    }

    QTemporaryDir data;
    const fs::path project = fs::path(data.path().toStdString()) / "SaveData" / "P";
};

TEST_P(SignalQuit, SavesTheUnfinishedWorkspaceAndExits) {
    // Only a save can bring the file back.
    const std::string err = RunUntil(GetParam().number, [&] { fs::remove(project / ".txt"); });
    EXPECT_EQ(WorkspaceOnDisk(project), std::vector<std::string>{"NOT"}) << err;
}

TEST_F(SignalQuit, AFailedSaveCannotStopASignalItIsLogged) {
    const std::string err = RunUntil(SIGTERM, [&] {
        fs::remove(project / ".txt");
        fs::create_directories(project / ".txt" / "in the way");
    });
    EXPECT_NE(err.find("Quitting without saving the workspace: its save failed"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalQuit,
                         ::testing::Values(QuitSignal{"SIGTERM", SIGTERM}, QuitSignal{"SIGINT", SIGINT},
                                           QuitSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipsmith::e2e
