/*
 * Runs Xvfb as a child process that lasts as long as the object. Start forks and reads the display
 * number from a pipe, up to a newline or end of file; the destructor stops the child and reaps it.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace chipsmith::e2e {

XvfbServer::~XvfbServer() {
    // Without this guard, kill(-1) would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

std::string XvfbServer::Start() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_ = fork();
    if (pid_ < 0) return "";
    if (pid_ == 0) {
        // Xvfb picks a free display itself and writes its number to the pipe.
        close(fds[0]);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this end open, a child that died early would leave the read below
    // waiting forever.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

}  // namespace chipsmith::e2e
