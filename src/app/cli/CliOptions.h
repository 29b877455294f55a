#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace chipsmith {

// The command line of chipsmith-cli. Parse never fails loudly: a problem is put in `error`
// (a usage error, exit status 2).
struct CliOptions {
    std::string command;  // "run", "load", "test" or "table"
    bool help = false;
    std::filesystem::path data;
    std::string project;
    std::string chip;
    bool haveChip = false;
    int steps = 0;
    std::optional<std::filesystem::path> inputs;
    bool stimulusCount = false;
    std::optional<uint32_t> seed;
    bool quiet = false;
    std::optional<std::filesystem::path> vcd;
    std::optional<std::filesystem::path> junit;
    int maxSteps = 1000;
    std::string error;

    static CliOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace chipsmith
