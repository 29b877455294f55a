/*
 * Checks how command line arguments become an AppOptions, using one table of accepted lines and
 * one of refused lines. Each accepted row lists every field expected from the parse, and each
 * refused row a piece of the expected error text. An empty error string is what marks a line as
 * accepted, so both table tests turn on that field. Separate tests cover the frame statistics
 * option and the usage text.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace chipsmith {
namespace {

// The brackets make blanks and empty arguments visible in a failure trace: "--project" and ""
// print as [--project] [].
std::string Line(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += "[" + a + "] ";
    return line;
}

// An absent optional means that the option was not given, which differs from a given value:
// "--scene 0" expects 0, while an empty line expects nothing.
struct Accepted {
    std::vector<std::string> args;
    std::optional<std::string> data;
    std::optional<int> scene;
    std::optional<std::string> project;
    bool help = false;
    bool version = false;
    // The scene to open once all options are weighed: a project alone gives 1 although `scene`
    // stays unset, and no options give 0.
    int firstScene = 0;
};

// Options that take a value appear both as two arguments and joined by "=", and a repeated option
// keeps its last value.
const Accepted kAccepted[] = {
    {{}, std::nullopt, std::nullopt, std::nullopt, false, false, 0},
    {{"--data", "/tmp/projects"}, "/tmp/projects", std::nullopt, std::nullopt, false, false, 0},
    {{"--data=/tmp/other dir"}, "/tmp/other dir", std::nullopt, std::nullopt, false, false, 0},
    {{"--scene", "0"}, std::nullopt, 0, std::nullopt, false, false, 0},
    {{"--scene=1", "--data", "d"}, "d", 1, std::nullopt, false, false, 1},
    {{"--scene", "1", "--scene", "0"}, std::nullopt, 0, std::nullopt, false, false, 0},  // the last one counts
    {{"--help"}, std::nullopt, std::nullopt, std::nullopt, true, false, 0},
    {{"-h"}, std::nullopt, std::nullopt, std::nullopt, true, false, 0},
    {{"--version"}, std::nullopt, std::nullopt, std::nullopt, false, true, 0},
    {{"--version", "--help"}, std::nullopt, std::nullopt, std::nullopt, true, true, 0},
    {{"--project", "ALU"}, std::nullopt, std::nullopt, "ALU", false, false, 1},
    {{"--data", "d", "--project=My Chips"}, "d", std::nullopt, "My Chips", false, false, 1},
    // Trimmed as the menu's name field is.
    {{"--project", "  Adder \t"}, std::nullopt, std::nullopt, "Adder", false, false, 1},
    {{"--project", "A", "--project", "B"}, std::nullopt, std::nullopt, "B", false, false, 1},
    {{"--scene", "1", "--project", "ALU"}, std::nullopt, 1, "ALU", false, false, 1},
    // Only the shared folder's own name is taken; names like it are free.
    {{"--project", "Globals"}, std::nullopt, std::nullopt, "Globals", false, false, 1},
};

TEST(AppOptionsTest, ParsesTheCommandLine) {
    for (const Accepted& c : kAccepted) {
        // Names the row in each failure message, as all rows share the same checks.
        SCOPED_TRACE(Line(c.args));
        const AppOptions o = AppOptions::Parse(c.args);
        // A row that is refused ends the whole test here, because the other fields would tell
        // nothing; the EXPECT checks below let later rows run.
        ASSERT_EQ(o.error, "");
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.scene, c.scene);
        EXPECT_EQ(o.project, c.project);
        EXPECT_EQ(o.FirstScene(), c.firstScene);
        // Must be an ASSERT: the dereference below needs a folder to be present whenever the row
        // expects one.
        ASSERT_EQ(o.dataFolder.has_value(), c.data.has_value());
        if (c.data) {
            EXPECT_EQ(o.dataFolder->string(), *c.data);
        }
    }
}

TEST(AppOptionsTest, FrameStatsNameTheirFileInEitherForm) {
    EXPECT_FALSE(AppOptions::Parse({}).frameStats);
    // The path contains a blank, so a parser that split its arguments again would fail here.
    for (const auto& args : {std::vector<std::string>{"--frame-stats", "/tmp/f s.txt"},
                             std::vector<std::string>{"--project", "P", "--frame-stats=/tmp/f s.txt"}}) {
        const AppOptions o = AppOptions::Parse(args);
        EXPECT_EQ(o.error, "");
        ASSERT_TRUE(o.frameStats);
        EXPECT_EQ(o.frameStats->string(), "/tmp/f s.txt");
    }
    EXPECT_NE(AppOptions::Usage("chipsmith").find("--frame-stats FILE"), std::string::npos);
}

// The message need only be contained in the error, so rows can leave out wording that others
// already pin down.
struct Refused {
    std::vector<std::string> args;
    std::string message;  // a part of the error
};

// Names are trimmed before they are judged: " GloBAL " is reported as "GloBAL", and matches the
// shared folder in spite of its case. The conflict with scene 0 is judged on the last --scene, so
// 1 followed by 0 is refused. The name with a null character is built with an explicit length of
// 3, as a plain literal would end after "a".
const Refused kRefused[] = {
    {{"--data"}, "--data needs a value"},
    {{"--data="}, "--data needs a folder"},
    {{"--scene"}, "--scene needs a value"},
    {{"--scene", "one"}, "--scene needs 0 (the main menu) or 1 (the workspace), not \"one\""},
    {{"--scene", "-1"}, "not \"-1\""},
    {{"--scene", "1x"}, "not \"1x\""},
    {{"--scene", "2"}, "not \"2\""},
    {{"--verbose"}, "Unknown argument: --verbose"},
    {{"projects"}, "Unknown argument: projects"},
    {{"-project", "ALU"}, "Unknown argument: -project"},
    {{"--help=yes"}, "--help takes no value"},
    {{"--version=2"}, "--version takes no value"},
    // An error wins over --help: the command line is wrong either way.
    {{"--help", "--verbose"}, "Unknown argument: --verbose"},
    {{"--project"}, "--project needs a value"},
    {{"--project", ""}, "--project: a name is needed"},
    {{"--project", " \t "}, "a name is needed"},
    {{"--project", "global"}, "\"global\" is the name of the shared folder"},
    {{"--project", " GloBAL "}, "\"GloBAL\" is the name of the shared folder"},
    {{"--project", "../x"}, "it contains the character /"},
    {{"--project=a/b"}, "it contains the character /"},
    {{"--project", "a\\b"}, "it contains the character \\"},
    {{"--project", ".."}, "it ends with a dot"},
    {{"--project", "."}, "it ends with a dot"},
    {{"--project", std::string("a\0b", 3)}, "control character"},
    {{"--project", "CON"}, "is the name of a device on some systems"},
    {{"--project", "A:B*?"}, "it contains the character :"},
    {{"--project", "dot."}, "it ends with a dot"},
    {{"--project", "ALU", "--scene", "0"}, "--project opens the workspace, so it cannot go with --scene 0"},
    {{"--scene=0", "--project=ALU"}, "cannot go with --scene 0"},
    {{"--project", "ALU", "--scene", "1", "--scene", "0"}, "cannot go with --scene 0"},
    {{"--frame-stats"}, "--frame-stats needs a value"},
    {{"--frame-stats="}, "--frame-stats needs a file"},
};

TEST(AppOptionsTest, RefusesWhatItDoesNotUnderstandSayingWhy) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(Line(c.args));
        const AppOptions o = AppOptions::Parse(c.args);
        // A line accepted by mistake has an empty error, which contains no message, so it fails
        // here too.
        EXPECT_NE(o.error.find(c.message), std::string::npos) << o.error;
    }
}

TEST(AppOptionsTest, UsageNamesEveryOption) {
    const std::string usage = AppOptions::Usage("chipsmith");
    for (const char* option : {"--data DIR", "--scene N", "--project NAME", "--help", "--version", "chipsmith"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace chipsmith
