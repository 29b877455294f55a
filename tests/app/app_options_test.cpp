/*
 * Checks the command-line parser of the app against a table of argument lists, and the usage text
 * against the options it must mention. The parser reports bad input through an error string, so
 * failing and passing cases share one loop.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace chipsmith {
namespace {

struct Case {
    // The expected data, scene and help values count only where error is false.
    std::vector<std::string> args;
    std::optional<std::string> data;
    std::optional<int> scene;
    bool help;
    bool error;
};

// Covers options with the value as the next argument and after "=", as well as missing, empty,
// malformed and unknown ones.
const Case kCases[] = {
    {{}, std::nullopt, std::nullopt, false, false},
    {{"--data", "/tmp/projects"}, "/tmp/projects", std::nullopt, false, false},
    {{"--data=/tmp/other dir"}, "/tmp/other dir", std::nullopt, false, false},
    {{"--scene", "0"}, std::nullopt, 0, false, false},
    {{"--scene=1", "--data", "d"}, "d", 1, false, false},
    {{"--scene", "1", "--scene", "0"}, std::nullopt, 0, false, false},  // the last one counts
    {{"--help"}, std::nullopt, std::nullopt, true, false},
    {{"--data"}, std::nullopt, std::nullopt, false, true},
    {{"--data="}, std::nullopt, std::nullopt, false, true},
    {{"--scene", "one"}, std::nullopt, std::nullopt, false, true},
    {{"--scene", "-1"}, std::nullopt, std::nullopt, false, true},
    {{"--scene", "1x"}, std::nullopt, std::nullopt, false, true},
    {{"--scene"}, std::nullopt, std::nullopt, false, true},
    {{"--verbose"}, std::nullopt, std::nullopt, false, true},
    {{"projects"}, std::nullopt, std::nullopt, false, true},
};

TEST(AppOptionsTest, ParsesTheCommandLine) {
    for (const Case& c : kCases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        const AppOptions o = AppOptions::Parse(c.args);
        EXPECT_EQ(!o.error.empty(), c.error) << line << o.error;
        // After an expected error the other fields are left unchecked.
        if (c.error) continue;
        EXPECT_EQ(o.help, c.help) << line;
        EXPECT_EQ(o.scene, c.scene) << line;
        // An assertion rather than an expectation, because the comparison below reads the folder
        // and needs it to be there.
        ASSERT_EQ(o.dataFolder.has_value(), c.data.has_value()) << line;
        if (c.data) {
            EXPECT_EQ(o.dataFolder->string(), *c.data) << line;
        }
    }
}

TEST(AppOptionsTest, UsageNamesEveryOption) {
    const std::string usage = AppOptions::Usage("chipsmith");
    for (const char* option : {"--data DIR", "--scene N", "chipsmith"}) EXPECT_NE(usage.find(option), std::string::npos);
}

}  // namespace
}  // namespace chipsmith
