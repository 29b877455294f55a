/*
 * Runs a program through the shell and gathers its exit status and both output streams. Standard
 * output comes back through the pipe; popen carries only one stream, so standard error goes
 * through a temporary file that is read and removed after the program ends.
 */
#include "support/RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace chipsmith {

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::filesystem::path BesideThisProgram(const std::string& program) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

ProgramRun RunChipsmithCli(const std::vector<std::string>& args) {
    return RunProgram(BesideThisProgram("chipsmith-cli").string(), args);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& environment) {
    static std::atomic<int> runs{0};
    // The process id keeps parallel test programs apart, the counter the runs within one.
    const std::filesystem::path errFile = std::filesystem::temp_directory_path() /
                                          ("chipsmith-test-run-" + std::to_string(getpid()) + "-" + std::to_string(runs++) + ".err");
    // Left unquoted so that the shell splits it into words.
    std::string command = environment.empty() ? "" : environment + " ";
    command += Quote(program);
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " 2>" + Quote(errFile.string());

    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace chipsmith
