/*
 * Replays the generated cases through chipsmith-cli and compares exit status and stdout with the
 * golden files. A case passes through three gates: its golden file must parse, its regenerated
 * preamble must match the recorded one, and only then is its project written out and run. The
 * remaining tests check the helpers this relies on: running a process with a time limit, parsing a
 * golden file and describing the first difference between two texts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "golden/CliProcess.h"
#include "golden/GoldenCase.h"

namespace chipsmith::golden {
namespace {

namespace fs = std::filesystem;

// Shard 3 takes cases 3, 11, 19 and so on. Another value only spreads the cases differently; every
// case still belongs to exactly one shard.
constexpr int kShards = 8;
constexpr std::chrono::seconds kRunTimeout{60};  // a run takes well under a second

// Empty when the file cannot be opened, which keeps a missing file apart from an empty one. Binary
// mode leaves the bytes as they are for the exact comparison.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every case n with n % kShards equal to the shard: its project regenerated into a fresh data
// folder and run by the chipsmith-cli built beside this test; what it prints must be what the
// recorded runner printed, byte for byte.
class GoldenRuns : public ::testing::TestWithParam<int> {};

// A problem with one case is added as a failure and the loop goes on, so one run reports every bad
// case of the shard. Only a missing chipsmith-cli or a project that cannot be written ends the
// shard early.
TEST_P(GoldenRuns, PrintWhatTheRecordedRunnerPrinted) {
    // The link leads to the running test binary, so chipsmith-cli is found whatever the working
    // directory is.
    const fs::path cli = fs::read_symlink("/proc/self/exe").parent_path() / "chipsmith-cli";
    ASSERT_TRUE(fs::exists(cli)) << cli;
    // Process id and shard number together keep shards apart when they run side by side.
    const fs::path scratch =
        fs::temp_directory_path() / ("chipsmith-golden-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    for (int n = GetParam(); n < kCaseCount; n += kShards) {
        const std::string name = GoldenFileName(n);
        const std::optional<std::string> text = ReadFile(fs::path(CHIPSMITH_GOLDEN_DATA) / name);
        if (!text) {
            ADD_FAILURE() << name << " is missing from " << CHIPSMITH_GOLDEN_DATA;
            continue;
        }
        const std::optional<GoldenRecord> golden = ParseGolden(*text);
        if (!golden) {
            ADD_FAILURE() << name << " is not a golden file";
            continue;
        }
        const GoldenCase goldenCase = MakeCase(n);
        // Checked before the run, so that a changed generator is reported as such and not as a
        // change in what the simulation prints.
        if (const std::string drift = FirstDifference(golden->preamble, GoldenPreamble(goldenCase)); !drift.empty()) {
            ADD_FAILURE() << name << ": the generator no longer makes the case that was recorded, at " << drift;
            continue;
        }
        std::error_code ec;
        // Files left from the shard's previous case would otherwise mix with this project.
        fs::remove_all(scratch, ec);
        std::string error;
        ASSERT_TRUE(WriteFiles(CaseFiles(goldenCase), scratch, error)) << error;
        const ProcessResult run = RunProcess(cli, CliArguments(goldenCase, scratch.string()), scratch, kRunTimeout);
        if (!run.error.empty()) {
            ADD_FAILURE() << name << ": " << run.error;
            continue;
        }
        // What the run wrote to stderr is only shown to help explain a failure; it is not
        // compared.
        EXPECT_EQ(run.exitStatus, golden->exitStatus) << name << "\n" << run.err;
        const std::string difference = FirstDifference(golden->out, run.out);
        EXPECT_TRUE(difference.empty()) << name << ": stdout differs from the golden at " << difference << "\nstderr:\n"
                                        << run.err;
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// Range leaves out its end, so the shards are 0 to 7.
INSTANTIATE_TEST_SUITE_P(Shards, GoldenRuns, ::testing::Range(0, kShards));

TEST(RunProcess, CapturesOutputsAndStatusAndStopsARunThatDoesNotEnd) {
    const fs::path scratch = fs::temp_directory_path() / ("chipsmith-process-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const ProcessResult ran = RunProcess("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, scratch, std::chrono::seconds(30));
    EXPECT_EQ(ran.error, "");
    EXPECT_EQ(ran.exitStatus, 3);
    EXPECT_EQ(ran.out, "out\n");
    EXPECT_EQ(ran.err, "err\n");

    // The child would sleep for 30 s against a limit of 1 s. Returning in under 20 s shows that
    // the call did not wait for the child to finish by itself.
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult hung = RunProcess("/bin/sleep", {"30"}, scratch, std::chrono::seconds(1));
    EXPECT_NE(hung.error.find("did not end within 1 s"), std::string::npos) << hung.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // A program that cannot be started must be reported through `error`.
    EXPECT_NE(RunProcess(scratch / "absent", {}, scratch, std::chrono::seconds(1)).error, "");
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// The output itself holds a line "stdout", the same text that heads the output in a golden file,
// so the parser must split at the first such line only. Status 3 shows that a status other than 0
// survives the round trip, and "exit x" that one which is not a number is refused.
TEST(GoldenFile, ParsesWhatItWrites) {
    const GoldenCase goldenCase = MakeCase(7);
    const std::string out = "{\"step\":0}\nstdout\n{\"step\":1}\n";
    const std::optional<GoldenRecord> record = ParseGolden(GoldenText(goldenCase, 3, out));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->preamble, GoldenPreamble(goldenCase));
    EXPECT_EQ(record->exitStatus, 3);
    EXPECT_EQ(record->out, out);
    EXPECT_FALSE(ParseGolden("case 7\nexit x\nstdout\n"));
}

// Lines count from 1 and an empty result means equal. The last two cases are texts that end early:
// one lacks a whole line, the other only its final line feed, and each gets its own wording.
TEST(GoldenFile, FirstDifferenceNamesTheLine) {
    EXPECT_EQ(FirstDifference("a\nb\n", "a\nb\n"), "");
    EXPECT_EQ(FirstDifference("a\nb\nc\n", "a\nB\nc\n"), "line 2\n  expected: b\n  actual:   B");
    EXPECT_EQ(FirstDifference("a\nb\n", "a\n"), "line 2\n  expected: b\n  actual:   (no line)");
    EXPECT_EQ(FirstDifference("a\n", "a"), "line 1\n  expected: a\n  actual:   a  (no line feed at the end)");
}

}  // namespace
}  // namespace chipsmith::golden
