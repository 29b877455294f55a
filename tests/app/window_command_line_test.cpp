#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDataFolder.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

#ifdef CHIPSMITH_WINDOW_PROGRAM
constexpr const char* kProgram = CHIPSMITH_WINDOW_PROGRAM;
#else
constexpr const char* kProgram = nullptr;
#endif

using Exit = ProgramRun;

// Runs the built chipsmith with no display at all: no X server, no Wayland, no Qt platform
// named. Had it made the application object, Qt would abort for want of a display.
Exit RunWithoutDisplay(const std::vector<std::string>& args) {
    return RunProgram(kProgram, args, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
}

class WindowCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kProgram) GTEST_SKIP() << "built without the window (CHIPSMITH_GUI=OFF)";
    }
};

TEST_F(WindowCommandLine, HelpAndVersionAnswerWithoutADisplay) {
    const Exit help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_TRUE(help.out.starts_with("Usage: ")) << help.out;
    EXPECT_NE(help.out.find("--project NAME"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const Exit version = RunWithoutDisplay({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "chipsmith " CHIPSMITH_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// Usage errors are answered before any window, so no display is needed to see them either.
TEST_F(WindowCommandLine, ARefusedProjectNameIsAUsageErrorThatOpensNothing) {
    const TempDataFolder data;
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"--data", data.root.string(), "--project", "../x"}, "it contains the character /"},
        {{"--data", data.root.string(), "--project", "global"}, "\"global\" is the name of the shared folder"},
        {{"--data", data.root.string(), "--project", "ALU", "--scene", "0"}, "cannot go with --scene 0"},
        {{"--data", data.root.string(), "--verbose"}, "Unknown argument: --verbose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Exit run = RunWithoutDisplay(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(fs::is_empty(data.root)) << "nothing is made in the data folder";
    }
}

}  // namespace
}  // namespace chipsmith
