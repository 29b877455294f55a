/*
 * Runs a program as a child process and collects its exit status and output. The child is started
 * with its streams redirected, then polled until it ends or the deadline passes, and only after a
 * normal end are the output files read back. Each early return sets error and leaves exitStatus at
 * -1.
 */
#include "golden/CliProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace chipsmith::golden {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProcessResult RunProcess(const fs::path& program, const std::vector<std::string>& args, const fs::path& scratchFolder,
                         std::chrono::seconds timeout) {
    ProcessResult result;
    const std::string outPath = (scratchFolder / "stdout").string(), errPath = (scratchFolder / "stderr").string();
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // The pointers refer to the strings inside argv, so argv must not change until the spawn is
    // done.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // With files instead of pipes the child cannot block on a full pipe while the loop below only
    // waits.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message uses that and not errno.
    if (spawned != 0) {
        result.error = "cannot run " + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The pause doubles from 200 us up to 20 ms: short runs are noticed quickly, long ones are
    // polled rarely.
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        // waitpid gives 0 while the child still runs; an interrupted call is simply tried again.
        if (ended < 0 && errno != EINTR) {
            result.error = "cannot wait for " + argv[0] + ": " + std::strerror(errno);
            return result;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(pid, &status, 0);
            result.error = argv[0] + " did not end within " + std::to_string(timeout.count()) + " s";
            return result;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    return result;
}

}  // namespace chipsmith::golden
