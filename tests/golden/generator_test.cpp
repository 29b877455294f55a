/*
 * Checks the project generator on its own, with no run of chipsmith-cli. Cases made from their
 * numbers are compared as file lists, as command-line arguments and as trees on disk. Feature
 * counts taken over the cases must show that the set as a whole covers what it should. The cycle
 * tests work on small hand-built chips instead: Signal and Gate build components wired by list
 * index, MarkCycles sets the marks, and Marked reads them back for comparison with a written-out
 * answer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "golden/GoldenCase.h"
#include "golden/ProjectGenerator.h"

namespace chipsmith::golden {
namespace {

namespace fs = std::filesystem;

// Every file under `root`, by path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Keys use forward slashes, like the generic_string() keys of the expected map, and the map
    // sorts them, so the order in which the directory is walked does not matter. Folders get no
    // entry: an extra empty folder would not show up as a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[fs::relative(entry.path(), root).generic_string()] = text.str();
    }
    return files;
}

// Both cases are made anew from the same number, so state that one call left behind for the next
// would show as a difference. The data folder is the fixed text "D", which leaves the case as the
// only source of differing arguments.
TEST(ProjectGenerator, RegeneratingACaseMakesTheSameFiles) {
    for (int n = 0; n < kCaseCount; ++n) {
        const GoldenCase first = MakeCase(n), second = MakeCase(n);
        EXPECT_EQ(CaseFiles(first), CaseFiles(second)) << GoldenFileName(n);
        EXPECT_EQ(CliArguments(first, "D"), CliArguments(second, "D")) << GoldenFileName(n);
    }
}

// On disk too, a case written twice is the same tree, and it holds the case's files and
// nothing else.
TEST(ProjectGenerator, WritingACaseTwiceGivesTheSameTree) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("chipsmith-generator-" + std::to_string(getpid()));
    // Takes every 30th case (0, 30, 60 and so on), as each one is written to disk twice.
    for (int n = 0; n < kCaseCount; n += 30) {
        std::error_code ec;
        // The trees must equal the expected files exactly, so whatever the previous case wrote has
        // to go first.
        fs::remove_all(root, ec);
        std::map<std::string, std::string> expected;
        for (const GenFile& file : CaseFiles(MakeCase(n))) expected[file.path.generic_string()] = file.text;
        std::string error;
        ASSERT_TRUE(WriteFiles(CaseFiles(MakeCase(n)), root / "first", error)) << error;
        ASSERT_TRUE(WriteFiles(CaseFiles(MakeCase(n)), root / "second", error)) << error;
        EXPECT_EQ(Tree(root / "first"), expected) << GoldenFileName(n);
        EXPECT_EQ(Tree(root / "second"), expected) << GoldenFileName(n);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

// The recorded cases together hold every feature they are meant to hold, and none of what the
// recording leaves out.
TEST(ProjectGenerator, CasesCoverTheFeaturesAndKeepTheExclusions) {
    // Feature name to the number of cases that have it.
    std::map<std::string, int> cases;
    std::set<int> nesting;
    for (int n = 0; n < kCaseCount; ++n) {
        const GoldenCase c = MakeCase(n);
        const ProjectFeatures f = CountFeatures(c.project);
        nesting.insert(f.nesting);
        EXPECT_EQ(f.constantsInPackagedChips, 0) << GoldenFileName(n);
        EXPECT_GE(c.run.steps, 20);
        EXPECT_LE(c.run.steps, 60);
        const std::pair<const char*, int> present[] = {
            {"marked loops", f.markedLoops},    {"unmarked loops", f.unmarkedLoops}, {"fan-out", f.fanOut},
            {"same driver", f.sameDriverGates}, {"open inputs", f.unconnectedInputs},
            {"open outputs", f.unconnectedOutputs}, {"buses", f.busGroups},       {"RAND", f.rand},
            {"HIGH/LOW", f.constants},          {"KEY", f.keys},                   {"live clocks", f.liveClocks},
            {"clock inputs", f.clockInputs},    {"SCREEN", f.screens},             {"7SEG", f.segmentDisplays},
            {"SYMB", f.symbols},                {"backward", f.backwardChips},     {"wires from inputs", f.wiresFromInputs},
            {"inputs file", c.run.stimulus == RunSpec::Stimulus::InputsFile},
            {"count", c.run.stimulus == RunSpec::Stimulus::Count},
            {"quiet", c.run.quiet},
        };
        // The entry is created even when the count is 0. A feature that no case has therefore
        // stands in the map with 0 and fails the check after the loop, instead of being absent and
        // passing unnoticed.
        for (const auto& [what, count] : present) cases[what] += count > 0;
        bool rand = false;
        for (const GenChip& chip : c.project.chips)
            for (const GenComponent& component : chip.components) rand |= component.kind == "RAND";
        // Only the presence of a seed is checked, not its value, over the components of every chip
        // and not just the chip to run.
        if (rand) {
            EXPECT_TRUE(c.run.seed) << GoldenFileName(n) << " has RAND and no seed";
        }
    }
    for (const auto& [what, count] : cases) EXPECT_GT(count, 0) << what;
    // Equality works both ways: each depth from 1 to 5 must occur in some case, and no other depth
    // may.
    EXPECT_EQ(nesting, (std::set<int>{1, 2, 3, 4, 5}));
}

// One project in 100 seeds is enough, as the option permits sources in packaged chips without
// promising them for a given seed. The opposite, a count of 0, is checked on the cases in the
// coverage test.
TEST(ProjectGenerator, PutsSourcesIntoPackagedChipsOnlyWhenAsked) {
    int withSources = 0;
    for (uint64_t seed = 0; seed < 100; ++seed)
        withSources += CountFeatures(GenerateProject(seed, {.sourcesInPackagedChips = true})).constantsInPackagedChips > 0;
    EXPECT_GT(withSources, 0);
}

// A "SIGNAL IN" gets one output and ignores the driver; other kinds get one input. Signal("SIGNAL
// OUT", 3) is driven by output 0 of component 3, while the default of -1 leaves both driver
// indices at -1, the form of an unconnected pin.
GenComponent Signal(const char* kind, int driver = -1) {
    GenComponent c{kind, 0, 0, {}, {}};
    if (std::string(kind) == "SIGNAL IN")
        c.outputs = {"A"};
    else
        c.inputs = {{"Q", driver, driver < 0 ? -1 : 0, false}};
    return c;
}

// Makes one input per entry of `drivers`. The entries are positions in the chip's component list,
// so a gate may name itself or a later one: Gate("NOT", {0}) placed first feeds itself.
GenComponent Gate(const char* kind, std::vector<int> drivers) {
    GenComponent c{kind, 0, 0, {}, {"OUT"}};
    for (int d : drivers) c.inputs.push_back({"IN", d, d < 0 ? -1 : 0, false});
    return c;
}

// The marks as (component, input pin) pairs, in a set so that they compare without regard to
// order.
std::set<std::pair<int, int>> Marked(const GenChip& chip) {
    std::set<std::pair<int, int>> marked;
    for (size_t i = 0; i < chip.components.size(); ++i)
        for (size_t j = 0; j < chip.components[i].inputs.size(); ++j)
            if (chip.components[i].inputs[j].cyclic) marked.insert({static_cast<int>(i), static_cast<int>(j)});
    return marked;
}

// The marks fall where the editor's detector puts them: at the pins of the first component
// of each loop, in list order, and a loop already cut is not cut again.
TEST(ProjectGenerator, MarksCyclesAsTheEditorDoes) {
    struct Case {
        const char* what;
        std::vector<GenComponent> components;
        std::set<std::pair<int, int>> marked;
        std::optional<std::pair<int, int>> markedBefore;  // a mark left from an earlier wiring
    };
    // In the fourth case the loop runs between the NOT at 2 and the AND at 3. A search from the
    // SIGNAL IN at 0 enters the loop but never returns to 0, so it marks nothing. The search from
    // 2 goes 2, 3, 2 and marks pin (2, 0), which cuts the loop before 3 has its turn. In the fifth
    // case the NOT drives both pins of the AND, and both need a mark, since either one alone would
    // still close the loop.
    const Case cases[] = {
        {"a NOT feeding itself", {Gate("NOT", {0})}, {{0, 0}}, {}},
        {"two cross-coupled NOTs", {Gate("NOT", {1}), Gate("NOT", {0})}, {{0, 0}}, {}},
        {"a ring of three", {Gate("NOT", {2}), Gate("NOT", {0}), Gate("NOT", {1})}, {{0, 0}}, {}},
        {"the loop's first component in the list, not in the wiring",
         {Signal("SIGNAL IN"), Signal("SIGNAL OUT", 3), Gate("NOT", {3}), Gate("AND", {0, 2})},
         {{2, 0}},
         {}},
        {"both inputs of an AND on one loop", {Gate("AND", {1, 1}), Gate("NOT", {0})}, {{0, 0}, {0, 1}}, {}},
        {"no loop, an old mark cleared", {Signal("SIGNAL IN"), Gate("NOT", {0}), Gate("NOT", {1})}, {}, {{2, 0}}},
    };
    for (const Case& c : cases) {
        GenChip chip;
        chip.components = c.components;
        // Sets a mark on a pin that lies on no loop; MarkCycles has to clear it, as the expected
        // set is empty.
        if (c.markedBefore) chip.components[static_cast<size_t>(c.markedBefore->first)].inputs[static_cast<size_t>(c.markedBefore->second)].cyclic = true;
        MarkCycles(chip);
        EXPECT_EQ(Marked(chip), c.marked) << c.what;
        EXPECT_FALSE(HasUnmarkedLoop(chip)) << c.what;
    }
    // The cross-coupled pair again, this time without MarkCycles. It shows that HasUnmarkedLoop
    // can answer true, without which the false answers above would prove little.
    GenChip latch;
    latch.components = {Gate("NOT", {1}), Gate("NOT", {0})};
    EXPECT_TRUE(HasUnmarkedLoop(latch));
}

}  // namespace
}  // namespace chipsmith::golden
