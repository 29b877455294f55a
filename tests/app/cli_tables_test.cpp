/*
 * Runs the command line program on small fixture projects and checks its exit status, its output
 * and its JUnit report. Status 0 means that nothing failed, 1 that a row, a table or a chip did,
 * and 2 that the command itself was wrong. Tests that only read use the fixture folder directly;
 * those that add or remove files work on a copy in a scratch folder of their own. Most expected
 * outputs are compared exactly, so a change of wording or of a fixture's row count shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// Shared by all tests, so nothing may write here; CopyData gives a folder that can be changed.
const fs::path kData = fs::path(CHIPSMITH_TEST_DATA) / "tables";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The newline at the end of the output yields no empty last entry, so back() is the summary
    // line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Read(const fs::path& path) {
    // Binary mode keeps line ends as they are, so that comparisons see each byte.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file of a folder with its contents, to show that a command left it as it was.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Sorted by path, so two snapshots compare equal whatever order the directory was walked in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path().string()] = entry.is_regular_file() ? Read(entry.path()) : "<dir>";
    return files;
}

class TablesCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        scratch = fs::temp_directory_path() / ("chipsmith-tables-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder of the same name, and CopyData
        // needs its target to be absent.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
    // A copy of the fixture data folder to change.
    fs::path CopyData() {
        const fs::path copy = scratch / "data";
        fs::copy(kData, copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path scratch;
};

TEST_F(TablesCli, TheClassicChipsPassTheirTablesAndTheDataFolderIsLeftAsItWas) {
    const auto before = Snapshot(kData);
    // Outside the data folder, both to keep the snapshot equal and because a report inside it is
    // refused.
    const fs::path junit = scratch / "classic.xml";
    const ProgramRun run = RunChipsmithCli({"test", "--data", kData.string(), "--project", "Classic", "--junit", junit.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // Comparing the whole output also shows that passing tables print nothing of their own.
    EXPECT_EQ(run.out, "summary: 56 rows passed, 0 rows failed, 0 table errors\n");
    EXPECT_EQ(Snapshot(kData), before);
    const std::string xml = Read(junit);
    // One suite per table, one case per row.
    EXPECT_NE(xml.find("<testsuite name=\"COUNTER\" file=\"Tests/COUNTER.txt\" tests=\"21\" failures=\"0\" errors=\"0\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase name=\"line 6\" classname=\"COUNTER\"/>"), std::string::npos);
    EXPECT_EQ(xml.find("<failure"), std::string::npos);

    // With --chip only that chip's table counts: 10 of the 56 rows.
    const ProgramRun one = RunChipsmithCli({"test", "--data", kData.string(), "--project", "Classic", "--chip", "D FLIP-FLOP"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, "summary: 10 rows passed, 0 rows failed, 0 table errors\n");
}

TEST_F(TablesCli, AWrongChipFailsAtItsRowAndASyntaxErrorIsReportedAtItsLine) {
    const fs::path junit = scratch / "faulty.xml";
    const ProgramRun run = RunChipsmithCli({"test", "--data", kData.string(), "--project", "Faulty", "--junit", junit.string()});
    // A table that cannot be read does not stop the run: the XOR rows are still checked, and both
    // problems lead to the same status.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "ERROR NAND Tests/NAND.txt:3: a loop is written loop(variable, count)",
                                  "FAIL XOR Tests/XOR.txt:5: OUT expected 0 got 1",
                                  "summary: 3 rows passed, 1 rows failed, 1 table errors",
                              }));
    const std::string xml = Read(junit);
    // The syntax error becomes a test case named after its line, so the suite counts one test
    // although no row of the table ran.
    EXPECT_NE(xml.find("<testsuite name=\"NAND\" file=\"Tests/NAND.txt\" tests=\"1\" failures=\"0\" errors=\"1\">\n"
                       "    <testcase name=\"line 3\" classname=\"NAND\">\n"
                       "      <error message=\"a loop is written loop(variable, count)\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase name=\"line 5\" classname=\"XOR\">\n      <failure message=\"OUT expected 0 got 1\">"),
              std::string::npos)
        << xml;
}

TEST_F(TablesCli, GroupsSignedValuesHighImpedanceAndRowsThatNeverSettle) {
    const fs::path data = CopyData();
    const fs::path tests = data / "SaveData" / "Classic" / "Tests";
    // Q is read as a signed 4-bit number; the row at line 4 expects the count one too high.
    std::ofstream(tests / "COUNTER.txt") << "CLOCK Q\n0 -1\nC 0\nC 2\nC Z\n";
    // A NOT fed back into itself flips at every step.
    std::ofstream(data / "SaveData" / "Classic" / "OSC.txt")
        << R"({"name": "OSC", "creationIndex": 8, "colour": {"r": 1, "g": 0, "b": 0, "a": 1}, "nameColour": {"r": 1, "g": 1, "b": 1, "a": 1}, )"
           R"("componentNameList": ["SIGNAL OUT", "NOT"], "savedComponentChips": [)"
           R"({"chipName": "SIGNAL OUT", "posX": 6.25, "posY": 0, "inputPins": [{"name": "OUT", "parentChipIndex": 1, "parentChipOutputIndex": 0, "isCylic": false}], "outputPinNames": []},)"
           R"({"chipName": "NOT", "posX": 0, "posY": 0, "inputPins": [{"name": "IN", "parentChipIndex": 1, "parentChipOutputIndex": 0, "isCylic": true}], "outputPinNames": ["OUT"]}]})";
    std::ofstream(tests / "OSC.txt") << "OUT\nX\n";
    // The step limit comes back in the message of the row that never settles.
    const ProgramRun run = RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic", "--max-steps", "50"});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FAIL COUNTER Tests/COUNTER.txt:4: Q expected 2 got 1"), lines.end()) << run.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FAIL COUNTER Tests/COUNTER.txt:5: Q expected Z got 2"), lines.end()) << run.out;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FAIL OSC Tests/OSC.txt:2: did not settle within 50 steps"), lines.end()) << run.out;
    // The fixture's 56 rows lose the 21 of the old COUNTER table, which leaves 35; the two good
    // rows of the new one make 37. The failures are its other two rows and the one of OSC.
    EXPECT_EQ(lines.back(), "summary: 37 rows passed, 3 rows failed, 0 table errors");
}

TEST_F(TablesCli, ProjectsWithoutTablesAndChipsWithoutOne) {
    const fs::path data = CopyData();
    fs::remove_all(data / "SaveData" / "Classic" / "Tests");
    const ProgramRun none = RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic"});
    // Having nothing to test is no failure for a whole project, but asking for one chip without a
    // table is, as shown below.
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "no test tables in project Classic\n");

    // The unnamed workspace circuit's table is not run.
    fs::create_directories(data / "SaveData" / "Classic" / "Tests");
    // If this file were read as a table, its text would name no pin and the output would differ.
    std::ofstream(data / "SaveData" / "Classic" / "Tests" / ".txt") << "nonsense\n";
    EXPECT_EQ(RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic"}).out, "no test tables in project Classic\n");

    const ProgramRun noTable = RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic", "--chip", "XOR"});
    EXPECT_EQ(noTable.status, 1);
    EXPECT_NE(noTable.err.find("the chip XOR has no test table"), std::string::npos) << noTable.err;

    // A table whose chip does not exist.
    std::ofstream(data / "SaveData" / "Classic" / "Tests" / "GHOST.txt") << "A\n1\n";
    const ProgramRun ghost = RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic"});
    EXPECT_EQ(ghost.status, 1);
    // The error names the file without a line, since the fault lies in no single row.
    EXPECT_NE(ghost.out.find("ERROR GHOST Tests/GHOST.txt: the chip GHOST does not exist or does not load"), std::string::npos)
        << ghost.out;
}

TEST_F(TablesCli, UsageErrorsExitWithTwo) {
    // In order: no project, too small a step limit, an option that test does not take, a report
    // inside the data folder, no chip for table, and a report asked of run.
    const std::vector<std::vector<std::string>> cases{
        {"test", "--data", kData.string()},
        {"test", "--data", kData.string(), "--project", "Classic", "--max-steps", "1"},
        {"test", "--data", kData.string(), "--project", "Classic", "--steps", "3"},
        {"test", "--data", kData.string(), "--project", "Classic", "--junit", (kData / "out.xml").string()},
        {"table", "--data", kData.string(), "--project", "Classic"},
        {"run", "--data", kData.string(), "--project", "Classic", "--chip", "NAND", "--steps", "1", "--junit", "x"},
    };
    for (const auto& args : cases) {
        const ProgramRun run = RunChipsmithCli(args);
        EXPECT_EQ(run.status, 2) << args.back() << run.err;
    }
    // The refusal must come before the report file is opened, or the fixture folder would gain a
    // file.
    EXPECT_FALSE(fs::exists(kData / "out.xml"));
}

TEST_F(TablesCli, TheTruthTableOfACombinationalChipPassesAsItsTable) {
    const ProgramRun table = RunChipsmithCli({"table", "--data", kData.string(), "--project", "Classic", "--chip", "FULL ADDER"});
    ASSERT_EQ(table.status, 0) << table.err;
    // Three inputs give 2^3 = 8 rows, counting up with A as the highest bit. Row 0 1 1 adds to 2,
    // hence SUM 0 and COUT 1.
    EXPECT_EQ(table.out,
              "A B CIN SUM COUT\n0 0 0 0 0\n0 0 1 1 0\n0 1 0 1 0\n0 1 1 0 1\n"
              "1 0 0 1 0\n1 0 1 0 1\n1 1 0 0 1\n1 1 1 1 1\n");
    const fs::path data = CopyData();
    // The printed table has the layout of a test table, a header and then rows, so it is stored
    // unchanged and replaces any table already there.
    std::ofstream(data / "SaveData" / "Classic" / "Tests" / "HALF ADDER.txt")
        << RunChipsmithCli({"table", "--data", kData.string(), "--project", "Classic", "--chip", "HALF ADDER"}).out;
    const ProgramRun run = RunChipsmithCli({"test", "--data", data.string(), "--project", "Classic", "--chip", "HALF ADDER"});
    // Two inputs give four rows.
    EXPECT_EQ(run.out, "summary: 4 rows passed, 0 rows failed, 0 table errors\n");

    // The outputs of these chips depend on earlier inputs, so no table of inputs alone can
    // describe them.
    for (const char* chip : {"SR LATCH", "D FLIP-FLOP", "COUNTER"}) {
        const ProgramRun sequential = RunChipsmithCli({"table", "--data", kData.string(), "--project", "Classic", "--chip", chip});
        EXPECT_EQ(sequential.status, 1) << chip;
        EXPECT_NE(sequential.err.find("not combinational"), std::string::npos) << sequential.err;
        // Nothing goes to standard output on refusal, so a redirected file would not hold part of
        // a table.
        EXPECT_EQ(sequential.out, "");
    }
}

}  // namespace
}  // namespace chipsmith
