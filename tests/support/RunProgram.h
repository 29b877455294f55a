#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace chipsmith {

struct ProgramRun {
    int status = -1;  // -1 unless the program exited by itself
    std::string out;
    std::string err;
};

// Runs `program` with `args` through the shell, each argument quoted, and collects what it
// printed. `environment` goes before the program as it is, e.g. "env -u DISPLAY".
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& environment = "");

// The path of `program` in the folder of the running test program, where the build puts both.
std::filesystem::path BesideThisProgram(const std::string& program);
// Runs the chipsmith-cli built beside this test program.
ProgramRun RunChipsmithCli(const std::vector<std::string>& args);

}  // namespace chipsmith
