/*
 * Runs chipsmith-cli with --vcd on projects from the test data and compares the waveform file with
 * the outputs printed by the same run. Vcd::Parse turns the file into value changes per identifier
 * code, and Vcd::At looks back to the latest change, so a step at which nothing changed can be
 * compared too. RunVcd gives each test an empty scratch folder for its input lines and waveforms
 * and removes it afterwards. One test also passes the file to an outside converter, as a check
 * that does not rest on the parser here.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// Projects are read from here, while the files the tests create go to the scratch folder.
const fs::path kData = fs::path(CHIPSMITH_TEST_DATA) / "tables";

// A VCD file read back: each variable's reference ("Q [3:0]") and width, and its value at every
// time from the first stamp on (a value holds until it changes).
struct Vcd {
    std::map<std::string, std::string> idOf;  // reference -> identifier code
    std::map<std::string, int> width;
    // The inner map is sorted by time, which At needs for its search. Values met before the first
    // time stamp are kept under -1.
    std::map<std::string, std::map<int, std::string>> changes;  // id -> time -> value
    // The last token Parse could not place. Parsing goes on after it, so this has to be checked
    // for being empty before the values are relied on.
    std::string error;

    // Finds the last change at or before time. With changes at 2 and 6, time 5 gives the value set
    // at 2, time 6 the one set at 6, and time 1 gives "?". An unknown reference, or one without
    // any change, throws std::out_of_range.
    std::string At(const std::string& reference, int time) const {
        const auto& c = changes.at(idOf.at(reference));
        auto it = c.upper_bound(time);
        return it == c.begin() ? "?" : std::prev(it)->second;
    }

    // Works on tokens split at white space, without regard to lines. Up to $enddefinitions only
    // $var entries are used; after it come time stamps, vector values and scalar values.
    static Vcd Parse(const std::string& text) {
        Vcd vcd;
        std::istringstream in(text);
        std::string token;
        int time = -1;
        bool definitions = true;
        while (in >> token) {
            if (definitions) {
                if (token == "$var") {
                    // A reference may span several words, so it is collected up to $end and joined
                    // with single spaces: "$var wire 4 ! Q [3:0] $end" gives n = 4, id "!" and
                    // reference "Q [3:0]".
                    std::string type, id, word, reference;
                    int n = 0;
                    in >> type >> n >> id;
                    while (in >> word && word != "$end") reference += (reference.empty() ? "" : " ") + word;
                    vcd.idOf[reference] = id;
                    vcd.width[reference] = n;
                } else if (token == "$enddefinitions") {
                    definitions = false;
                }
                continue;
            }
            // The $end that closes $enddefinitions arrives here, because the flag was cleared one
            // token earlier.
            if (token == "$end") continue;
            if (token[0] == '#') {
                time = std::stoi(token.substr(1));
            } else if (token[0] == 'b') {
                // A vector change is two tokens, such as "b0101 !": the value after its b, then
                // the code.
                std::string id;
                in >> id;
                vcd.changes[id][time] = token.substr(1);
            } else if (token.size() >= 2) {
                // A scalar change is one token, such as "1!": the first character is the value and
                // all the rest is the code, which may be longer than one character.
                vcd.changes[token.substr(1)][time] = token.substr(0, 1);
            } else {
                vcd.error = "cannot read '" + token + "'";
            }
        }
        return vcd;
    }
};

// Binary mode keeps the bytes as they are, so comparing two results compares the files exactly. A
// file that cannot be opened gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class RunVcd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        scratch = fs::temp_directory_path() / ("chipsmith-vcd-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run that was cut short could have
        // this name.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch;
};

// The counter clocked through its CLOCK input: the VCD holds, at every step, the values the run
// printed, the group as its members and as one vector.
TEST_F(RunVcd, TheWaveformMatchesThePrintedOutputsStepByStep) {
    const fs::path inputs = scratch / "clock.txt";
    std::ofstream clock(inputs);
    constexpr int steps = 40;
    // Each clock level lasts two steps: 0, 0, 1, 1 and so on. One period is four steps, so 40
    // steps hold ten rising edges.
    for (int k = 0; k < steps; ++k) clock << "[" << (k / 2) % 2 << "]\n";
    clock.close();
    const fs::path vcdPath = scratch / "counter.vcd";
    const ProgramRun run = RunChipsmithCli({"run", "--data", kData.string(), "--project", "Classic", "--chip", "COUNTER", "--steps",
                                std::to_string(steps), "--inputs", inputs.string(), "--vcd", vcdPath.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Vcd vcd = Vcd::Parse(Read(vcdPath));
    ASSERT_EQ(vcd.error, "");
    for (const char* reference : {"CLOCK", "Q [3]", "Q [2]", "Q [1]", "Q [0]"}) EXPECT_EQ(vcd.width.at(reference), 1) << reference;
    EXPECT_EQ(vcd.width.at("Q [3:0]"), 4);

    std::istringstream lines(run.out);
    int step = 0;
    std::set<std::string> counts;
    for (std::string line; std::getline(lines, line); ++step) {
        const nlohmann::json json = nlohmann::json::parse(line);
        ASSERT_EQ(json["step"], step);
        std::string bits;
        for (int i = 0; i < 4; ++i) {
            const int value = json["outputs"][i];
            // A printed -1 has to appear in the waveform as z, the VCD letter for high impedance.
            bits += value == -1 ? 'z' : static_cast<char>('0' + value);
            // Outputs top to bottom are Q [3] .. Q [0].
            EXPECT_EQ(vcd.At("Q [" + std::to_string(3 - i) + "]", step), std::string(1, bits.back())) << "step " << step;
        }
        // The bits were appended from Q [3] down, so they already stand highest first: outputs 0,
        // 1, 0, 1 give "0101". The comparison is by text, so the file must write leading zeros as
        // well.
        EXPECT_EQ(vcd.At("Q [3:0]", step), bits) << "step " << step;
        EXPECT_EQ(vcd.At("CLOCK", step), std::to_string((step / 2) % 2)) << "step " << step;
        counts.insert(bits);
    }
    // Without this check, a run that printed too few lines would pass, since the loop only looks
    // at the lines it gets.
    EXPECT_EQ(step, steps);
    EXPECT_GE(counts.size(), 8u);  // the counter counted, so the trace is not a constant

    // --quiet prints one line and writes the same waveform.
    const fs::path quietPath = scratch / "quiet.vcd";
    const ProgramRun quiet = RunChipsmithCli({"run", "--data", kData.string(), "--project", "Classic", "--chip", "COUNTER", "--steps",
                                  std::to_string(steps), "--inputs", inputs.string(), "--vcd", quietPath.string(), "--quiet"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    // The files must match byte for byte, so nothing in them may differ from run to run, such as a
    // time of writing.
    EXPECT_EQ(Read(quietPath), Read(vcdPath));
}

TEST_F(RunVcd, NamesWithSpacesAndAnUnwritableFile) {
    const fs::path vcdPath = scratch / "flipflop.vcd";
    ASSERT_EQ(RunChipsmithCli({"run", "--data", kData.string(), "--project", "Classic", "--chip", "FULL ADDER", "--steps", "2",
                   "--stimulus", "count", "--vcd", vcdPath.string()})
                  .status,
              0);
    const std::string text = Read(vcdPath);
    // White space separates VCD tokens, so the space in the chip's name has to be replaced in the
    // scope.
    EXPECT_NE(text.find("$scope module FULL_ADDER $end"), std::string::npos) << text;
    EXPECT_EQ(Vcd::Parse(text).width.count("CIN"), 1u);

    // The folder "missing" was not created, so the waveform file cannot be opened.
    const ProgramRun bad = RunChipsmithCli({"run", "--data", kData.string(), "--project", "Classic", "--chip", "NAND", "--steps", "1",
                                "--vcd", (scratch / "missing" / "x.vcd").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("cannot be written"), std::string::npos) << bad.err;
}

// GTKWave's converter reads the runner's file; it fails on a malformed one.
TEST_F(RunVcd, GtkWaveReadsTheFile) {
    // The shell's command -v returns 0 only if it finds the program, so a machine without the
    // converter skips this test instead of failing it.
    if (std::system("command -v vcd2fst >/dev/null 2>&1") != 0) GTEST_SKIP() << "vcd2fst (Debian package gtkwave) is not installed";
    const fs::path vcdPath = scratch / "counter.vcd";
    ASSERT_EQ(RunChipsmithCli({"run", "--data", kData.string(), "--project", "Classic", "--chip", "COUNTER", "--steps", "20",
                   "--stimulus", "count", "--vcd", vcdPath.string()})
                  .status,
              0);
    const fs::path fst = scratch / "counter.fst";
    const ProgramRun convert = RunProgram("vcd2fst", {vcdPath.string(), fst.string()});
    EXPECT_EQ(convert.status, 0) << convert.out << convert.err;
    // The exit status alone would not show that the converter wrote anything.
    ASSERT_TRUE(fs::exists(fst));
    EXPECT_GT(fs::file_size(fst), 0u);
}

}  // namespace
}  // namespace chipsmith
