#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "support/WorkbenchIn.h"

// Qt's keyword macro would rewrite the bars' lists of signals; nothing below uses the keyword.
#undef signals

#include "app/scenes/WorkspaceScene.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// The workspace in a real window, placing chip after chip (chipsmith-edit-loop), killed with
// SIGKILL at random moments: after each kill every file of the data folder is whole, the project
// opens, and its workspace holds every edit made more than 3 s before the kill. Three kills
// here; scripts/crash-test.sh sets CHIPSMITH_CRASH_KILLS for a hundred.
class CrashWhileEditing : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        previousData = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(data.path().toStdString());
    }
    void TearDown() override {
        AppFixture::TearDown();
        SaveSystem::CloseProject();
        AppPaths::SetPersistentDataPath(previousData);
    }

    // Runs the edit loop on `project` until a random moment 3.5 to 7 s after its first edit and
    // kills it; the times of the edits it finished, and of the kill.
    std::vector<long long> EditAndKill(const std::string& project, long long& killedAt, std::mt19937& random) {
        QProcess loop;
        const QString suppressions = data.filePath(QStringLiteral("lsan.supp"));
        EXPECT_TRUE(FileSystem::WriteAllText(suppressions.toStdString(), "leak:libdbus-1.so\nleak:libfontconfig.so\n"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
        loop.setProcessEnvironment(environment);
        loop.start(QStringLiteral(CHIPSMITH_EDIT_LOOP), {data.path(), QString::fromStdString(project)});
        EXPECT_TRUE(loop.waitForStarted(10000));
        QByteArray out;
        const bool editing = QTest::qWaitFor([&] {
            out += loop.readAllStandardOutput();
            return out.contains("edit 0 ");
        }, 20000);
        EXPECT_TRUE(editing) << loop.readAllStandardError().toStdString();
        const int wait = std::uniform_int_distribution<int>(3500, 7000)(random);
        QTest::qWait(wait);
        killedAt = NowMs();
        ::kill(static_cast<pid_t>(loop.processId()), SIGKILL);
        loop.waitForFinished(10000);
        out += loop.readAllStandardOutput();
        std::vector<long long> times;
        std::istringstream lines(out.toStdString());
        std::string word;
        int n = 0;
        long long at = 0;
        while (lines >> word >> n >> at)
            if (word == "edit") times.push_back(at);
        return times;
    }

    // Every file under SaveData reads as what it is; nothing the writer leaves on its way lingers.
    void ExpectEveryFileWhole() {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(data.path().toStdString()) / "SaveData")) {
            if (!entry.is_regular_file()) continue;
            const fs::path& path = entry.path();
            const std::string name = path.filename().string();
            EXPECT_FALSE(name.ends_with(".tmp")) << path;
            if (path.extension() != ".txt") continue;
            const auto text = FileSystem::ReadAllText(path);
            ASSERT_TRUE(text.has_value()) << path;
            const bool layout = path.parent_path().filename() == "WireLayout";
            const bool whole = layout ? ChipFileJson::ReadSavedWireLayout(*text, path.string()).has_value()
                                      : ChipFileJson::ReadSavedChip(*text, path.string()).has_value();
            EXPECT_TRUE(whole) << path << ":\n" << *text;
        }
    }

    QTemporaryDir data;
    fs::path previousData;
};

TEST_F(CrashWhileEditing, EveryEditOlderThanThreeSecondsSurvivesAKill) {
    const char* asked = std::getenv("CHIPSMITH_CRASH_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 3;
    std::mt19937 random(std::random_device{}());
    for (int kill = 0; kill < kills; ++kill) {
        const std::string project = "P" + std::to_string(kill);
        SCOPED_TRACE(project);
        long long killedAt = 0;
        const std::vector<long long> edits = EditAndKill(project, killedAt, random);
        ASSERT_FALSE(edits.empty());
        const auto older = static_cast<size_t>(
            std::count_if(edits.begin(), edits.end(), [&](long long at) { return at < killedAt - 3000; }));

        // The next opening: the interrupted save completed or dropped, then the window.
        ASSERT_EQ(SaveSystem::OpenProject(project), std::nullopt);
        ExpectEveryFileWhole();
        Open(BuildWorkspaceScene);
        ChipEditor* editor = WorkbenchIn(platform->engine.scene)->activeChipEditor;
        ASSERT_NE(editor, nullptr);
        const size_t restored = editor->chipInteraction->allChips.size();
        EXPECT_GE(restored, older) << edits.size() << " edits, " << older << " of them 3 s before the kill";
        EXPECT_LE(restored, edits.size() + 1);  // the one being placed may have been saved as well
        Node* notice = platform->engine.scene.Find("/UI Manager/Error Notice/Message", true);
        ASSERT_NE(notice, nullptr);
        const std::string text = notice->GetComponentInChildren<Label>(true)->text;
        EXPECT_NE(text.find("Restored from an autosave at "), std::string::npos) << text;
        EXPECT_EQ(text.find("Could not"), std::string::npos) << text;
        // Gone without a save, so that the next round starts from what the kill left.
        platform.reset();
        platform = std::make_unique<QtPlatform>();
        SaveSystem::CloseProject();
    }
}

}  // namespace
}  // namespace chipsmith::e2e
