#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace chipsmith::golden {

struct ProcessResult {
    std::string error;  // why the program could not be run or did not end in time; empty when it ran
    int exitStatus = -1;  // 128 + the signal number when a signal ended it
    std::string out;
    std::string err;
};

// Runs `program` with `args`, standard input empty, and waits for it; one still running after
// `timeout` is killed, so a run that never ends fails instead of hanging its caller. Its output
// goes through the files "stdout" and "stderr" in `scratchFolder`.
ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& scratchFolder, std::chrono::seconds timeout);

}  // namespace chipsmith::golden
