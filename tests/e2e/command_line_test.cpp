/*
 * Checks what the command line leads to: the arguments are parsed, the app is started on the
 * fixture's scene and the window is shown, all through Start. The tests then compare the scene,
 * the save system and the folders on disk. Since the data path is shared by the whole process, the
 * fixture remembers it before a test and puts it back afterwards.
 */
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "support/WorkbenchIn.h"

#undef signals  // Qt's keyword macro would rewrite the bars' lists of signals

#include "app/AppOptions.h"
#include "app/AppStart.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/qt/FrameStats.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::e2e {
namespace {

namespace fs = std::filesystem;

// Inactive notices are searched too, and a scene without one counts as showing none.
bool NoticeShownIn(const Scene& scene) {
    const auto* notice = scene.FindObjectOfType<ErrorNotice>(true);
    return notice && notice->IsShown();
}

// The window started as `chipsmith <args>` starts it, over a data folder of the test's own.
class CommandLineStart : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(data.isValid());
        previousData = AppPaths::PersistentDataPath();
    }
    void TearDown() override {
        AppFixture::TearDown();
        AppPaths::SetPersistentDataPath(previousData);
    }

    void Start(const std::vector<std::string>& args) {
        const AppOptions options = AppOptions::Parse(args);
        // An ASSERT returns from Start alone, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(options.error, "");
        // Never the user's folder: --data must be what counts.
        ASSERT_TRUE(StartApp(options, "/nonexistent/default-data", platform->engine.scene));
        ShowWindow();
    }

    Scene& scene() { return platform->engine.scene; }
    fs::path Root() const { return data.path().toStdString(); }
    fs::path Project(const std::string& name) const { return Root() / "SaveData" / name; }

    // The chip bar's shown buttons, in order.
    std::vector<std::string> ChipBarButtons() {
        std::vector<std::string> names;
        for (const auto& child : scene().FindObjectOfType<ChipBarUI>()->buttonHolder->Children())
            if (child->ActiveInHierarchy()) names.push_back(child->name);
        return names;
    }

    QTemporaryDir data;
    fs::path previousData;
};

TEST_F(CommandLineStart, ANewProjectOpensStraightIntoTheWorkspaceAndGetsItsFolders) {
    // Option and value are separate arguments here; the next test joins them with "=", so both
    // spellings are covered.
    ASSERT_NO_FATAL_FAILURE(Start({"--data", Root().string(), "--project", "P"}));
    EXPECT_EQ(scene().ActiveSceneIndex(), kWorkspaceSceneIndex);
    EXPECT_EQ(scene().Find("Main Menu"), nullptr);
    ASSERT_NE(WorkbenchIn(platform->engine.scene)->activeChipEditor, nullptr);
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "P");
    EXPECT_TRUE(fs::is_directory(Project("P") / "WireLayout"));
    EXPECT_TRUE(fs::is_directory(Project("Global") / "WireLayout"));
    // The shared folder is listed beside the project, although only "P" was asked for.
    EXPECT_EQ(SaveSystem::GetSaveNames(), (std::vector<std::string>{"Global", "P"}));
    EXPECT_FALSE(NoticeShownIn(scene()));
}

TEST_F(CommandLineStart, AnExistingProjectComesBackWithItsChipsOnTheChipBar) {
    // Without the recursive option fs::copy takes only the files directly in the source folder,
    // and it does not create missing parents, so the project's folders are made first.
    fs::create_directories(Project("P") / "WireLayout");
    fs::copy(fs::path(CHIPSMITH_TEST_DATA) / "load" / "order", Project("P"));  // made INV, BUF, ALL
    ASSERT_NO_FATAL_FAILURE(Start({"--data=" + Root().string(), "--project=P"}));
    EXPECT_EQ(scene().ActiveSceneIndex(), kWorkspaceSceneIndex);
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "P");
    std::vector<std::string> shown = ChipBarButtons();
    // Guards the `end() - 3` below. The chips before the last three are left open: of five
    // buttons, those at index 2 to 4 are compared.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()), (std::vector<std::string>{"INV", "BUF", "ALL"}));
    EXPECT_FALSE(NoticeShownIn(scene()));
    EXPECT_EQ(SaveSystem::GetSaveNames(), (std::vector<std::string>{"Global", "P"}));
}

TEST_F(CommandLineStart, FrameStatsGetALinePerFrameWithItsStartAndDuration) {
    const fs::path file = Root() / "frames.txt";
    std::string error;
    const auto origin = FrameStats::Clock::now();
    std::unique_ptr<FrameStats> stats = FrameStats::Open(file, origin, error);
    ASSERT_TRUE(stats) << error;
    // Attached before Start, so that the first frames are recorded as well.
    platform->frameStats = stats.get();
    ASSERT_NO_FATAL_FAILURE(Start({"--data", Root().string(), "--project", "P"}));
    ASSERT_TRUE(WaitFrames(20));
    // `stats` is destroyed when the test body ends, before TearDown deals with the platform, so
    // the pointer must not stay behind.
    platform->frameStats = nullptr;

    // The recorder is still open, so the lines have to reach the file without waiting for it to
    // close.
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    // Below zero, so that a first frame starting at exactly 0 still counts as later.
    double previousStart = -1;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double start = -1, duration = -1;
        std::string rest;
        ASSERT_TRUE(fields >> start >> duration) << line;
        // A third field is an error: "0.5 0.016" passes, "0.5 0.016 x" does not.
        EXPECT_FALSE(fields >> rest) << line;
        EXPECT_GT(start, previousStart) << line;
        EXPECT_GE(duration, 0) << line;
        previousStart = start;
        ++lines;
    }
    // A lower bound, since frames beyond the 20 awaited may have been recorded.
    EXPECT_GE(lines, 20);
    // The refusal of a file that cannot be written.
    EXPECT_FALSE(FrameStats::Open(Root() / "no such folder" / "f.txt", origin, error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace chipsmith::e2e
