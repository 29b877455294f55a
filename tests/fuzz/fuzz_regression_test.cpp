#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/ProjectInput.h"
#include "persistence/ChipFileJson.h"

namespace chipsmith::fuzz {
namespace {

namespace fs = std::filesystem;

// Every seed and corpus input, and every crash input the fuzzer found, run again under the
// sanitizers of the test build: a fault that comes back fails here without a fuzzer.
std::vector<fs::path> Inputs() {
    std::vector<fs::path> inputs;
    for (const char* folder : {"corpus", "crashes"}) {
        const fs::path dir = fs::path(CHIPSMITH_FUZZ_DATA) / folder;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One kept input, named by CHIPSMITH_FUZZ_INPUT (ctest runs one test per file), or every one.
TEST(FuzzInput, RunsThroughTheWholePathWithoutAFault) {
    const char* one = std::getenv("CHIPSMITH_FUZZ_INPUT");
    const std::vector<fs::path> inputs = one ? std::vector<fs::path>{one} : Inputs();
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        ASSERT_TRUE(fs::is_regular_file(input));
        RunProjectInput(Read(input));
    }
}

TEST(FuzzCorpus, HoldsTheSeedsThatReachTheLoadingPass) {
    // A corpus of files that all fail to read would test the reader only.
    size_t reachesLoading = 0;
    for (const fs::path& input : Inputs()) {
        const std::string text = Read(input);
        const auto files = SplitFiles(text);
        if (files.size() >= 3 && ChipFileJson::ReadSavedChip(files[2], "seed")) ++reachesLoading;
    }
    EXPECT_GE(reachesLoading, 3u);
}

TEST(FuzzExpansion, CountsNestedChipsSaturatingAndCyclesOnce) {
    const auto chip = [](const std::string& name, const std::string& part, int copies) {
        std::string text = "{\"name\": \"" + name + "\", \"savedComponentChips\": [";
        for (int i = 0; i < copies; ++i) text += std::string(i ? "," : "") + "{\"chipName\": \"" + part + "\"}";
        return text + "]}";
    };
    EXPECT_EQ(ExpandedChipCount({chip("A", "AND", 3), chip("B", "A", 2)}), 3u + 6u);
    // Ten levels of ten: far beyond the bound, counted without expanding anything.
    std::vector<std::string> bomb{chip("L0", "AND", 10)};
    for (int level = 1; level < 10; ++level)
        bomb.push_back(chip("L" + std::to_string(level), "L" + std::to_string(level - 1), 10));
    EXPECT_EQ(ExpandedChipCount(bomb), kMaxExpandedChips + 1);
    EXPECT_EQ(ExpandedChipCount({chip("X", "Y", 1), chip("Y", "X", 1)}), 2u);
}

}  // namespace
}  // namespace chipsmith::fuzz
