// The multiplier benchmark projects: what they are made of, and that chipsmith-cli loads each of
// them and multiplies with both the flat and the nested MUL16.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MultiplierProjects.h"
#include "support/RunProgram.h"
#include "support/TempDataFolder.h"

namespace chipsmith::bench {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the chipsmith-cli built beside this test program.
CliRun RunCli(const std::vector<std::string>& args) {
    const fs::path cli = BesideThisProgram("chipsmith-cli");
    const ProgramRun program = RunProgram(cli.string(), args);
    CliRun run;
    run.status = program.status;
    std::istringstream lines(program.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

const BenchProject& Project(const std::string& name) {
    static const std::vector<BenchProject> projects = MultiplierProjects();
    for (const BenchProject& project : projects)
        if (project.name == name) return project;
    throw std::runtime_error("no project " + name);
}

std::vector<SavedChip> Chips(const BenchProject& project) {
    std::vector<SavedChip> chips;
    for (const ChipFiles& files : project.chips) chips.push_back(files.chip);
    if (project.workspace) chips.push_back(project.workspace->chip);
    return chips;
}

// The gates of each chip once expanded: the flat multiplier is exactly the nested one, and 23
// of them make the big chip.
TEST(MultiplierProjects, EveryChipHoldsItsGates) {
    const struct {
        const char* project;
        const char* chip;
        int64_t gates;
    } cases[] = {
        {"MulNested", "NAND", 2},         {"MulNested", "XOR", 8},         {"MulNested", "HALF ADDER", 9},
        {"MulNested", "FULL ADDER", 18},  {"MulNested", "MUL ROW", 295},   {"MulNested", "MUL16", 4441},
        {"MulFlat", "MUL16", 4441},       {"Big", "MUL16 X23", 23 * 4441}, {"WorkspaceMul", "", 4441},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrimitiveGates(Chips(Project(c.project)), c.chip), c.gates) << c.project << " " << c.chip;

    const SavedChip& flat = Project("MulFlat").chips.at(0).chip;
    EXPECT_EQ(flat.componentNameList, (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "AND", "NOT"}));
    EXPECT_EQ(flat.savedComponentChips.size(), 32u + 32u + 4441u);

    // The workspace file is the flat multiplier, saved without a name after the nested chips.
    SavedChip workspace = Project("WorkspaceMul").workspace->chip;
    EXPECT_EQ(workspace.name, "");
    EXPECT_EQ(workspace.creationIndex, 6);
    workspace.name = flat.name;
    workspace.creationIndex = flat.creationIndex;
    EXPECT_EQ(workspace, flat);
}

// Written into a data folder, every project loads whole, and MUL16, flat and nested, gives the
// product on its outputs, top to bottom from bit 0, at every step.
class MultiplierCli : public ::testing::Test {
protected:
    void Write(const std::vector<std::string>& projects) {
        for (const std::string& name : projects) ASSERT_TRUE(WriteProject(data_.root, Project(name))) << name;
    }
    fs::path Data() const { return data_.root; }

private:
    TempDataFolder data_;
};

struct LoadCase {
    const char* project;
    int chips;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.project; }

class MultiplierLoad : public MultiplierCli, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MultiplierLoad, LoadsWhole) {
    ASSERT_NO_FATAL_FAILURE(Write({GetParam().project}));
    const CliRun run = RunCli({"load", "--data", Data().string(), "--project", GetParam().project});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(run.lines[0])["chips"], GetParam().chips);
}

INSTANTIATE_TEST_SUITE_P(Projects, MultiplierLoad,
                         ::testing::Values(LoadCase{"MulFlat", 1}, LoadCase{"MulNested", 6}, LoadCase{"Big", 7},
                                           LoadCase{"WorkspaceMul", 7}),
                         [](const auto& info) { return std::string(info.param.project); });

TEST_F(MultiplierCli, FlatAndNestedMultiply) {
    const std::vector<std::pair<uint32_t, uint32_t>> operands{
        {0, 0},          {0xFFFF, 0xFFFF}, {1, 0xFFFF},     {0xFFFF, 1},     {0x8000, 0x8000},
        {0xAAAA, 0x5555}, {0x5555, 0xAAAA}, {12345, 54321}, {0xFFFF, 0},     {40503, 31153},
    };
    ASSERT_NO_FATAL_FAILURE(Write({"MulFlat", "MulNested"}));
    const fs::path inputs = Data() / "operands.txt";
    {
        std::ofstream file(inputs);
        for (auto [a, b] : operands) {
            const uint32_t bits = a | (b << 16);
            file << '[';
            for (int i = 0; i < 32; ++i) file << (i ? ", " : "") << ((bits >> i) & 1u);
            file << "]\n";
        }
    }
    for (const char* project : {"MulFlat", "MulNested"}) {
        const CliRun run = RunCli({"run", "--data", Data().string(), "--project", project, "--chip", "MUL16", "--steps",
                                   std::to_string(operands.size()), "--inputs", inputs.string()});
        ASSERT_EQ(run.status, 0) << project;
        ASSERT_EQ(run.lines.size(), operands.size()) << project;
        for (size_t k = 0; k < operands.size(); ++k) {
            const nlohmann::json outputs = nlohmann::json::parse(run.lines[k])["outputs"];
            ASSERT_EQ(outputs.size(), 32u) << project;
            uint64_t product = 0;
            for (size_t i = 0; i < outputs.size(); ++i) product |= uint64_t(outputs[i].get<int>()) << i;
            const auto [a, b] = operands[k];
            EXPECT_EQ(product, uint64_t{a} * b) << project << ": " << a << " * " << b;
        }
    }
}

// The inputs file: the asked number of lines, each 32 bits that chipsmith-cli reads, new ones
// on most lines, the same file for the same seed.
TEST(MultiplierInputs, LinesOfRandomBits) {
    TempDataFolder data;
    const fs::path first = data.root / "a.txt", again = data.root / "b.txt", other = data.root / "c.txt";
    ASSERT_TRUE(WriteInputs(first, 200, 7));
    ASSERT_TRUE(WriteInputs(again, 200, 7));
    ASSERT_TRUE(WriteInputs(other, 200, 8));
    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> lines = read(first);
    ASSERT_EQ(lines.size(), 200u);
    for (const std::string& line : lines) {
        const nlohmann::json bits = nlohmann::json::parse(line);
        ASSERT_EQ(bits.size(), 32u) << line;
        for (const auto& bit : bits) EXPECT_TRUE(bit == 0 || bit == 1) << line;
    }
    EXPECT_GT(std::set<std::string>(lines.begin(), lines.end()).size(), 190u);
    EXPECT_EQ(read(again), lines);
    EXPECT_NE(read(other), lines);
}

}  // namespace
}  // namespace chipsmith::bench
