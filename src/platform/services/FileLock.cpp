/*
 * Locks a file between processes with flock on a descriptor the object owns, where -1 means no
 * lock. Take polls TryTake until the lock comes, the deadline passes or an error ends it, and each
 * attempt opens its own descriptor. The lock file stays on disk after release.
 */
#include "platform/services/FileLock.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

namespace {

int OpenLockFile(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a symlink at the path fail to open. O_CLOEXEC keeps a program started by
    // exec from inheriting the descriptor, which would hold the lock on after this object closes
    // it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        Log::Error(Sentence{"Files_Could_Not_Open_Lock", "Could not open the lock file {0}: {1}",
                            {path.string(), std::strerror(errno)}});
    return fd;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

FileLock FileLock::TryTake(const std::filesystem::path& path, bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    const int fd = OpenLockFile(path);
    if (fd < 0) return {};
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) return FileLock(fd);
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        if (heldElsewhere) *heldElsewhere = true;
    } else {
        Log::Error(Sentence{"Files_Could_Not_Lock", "Could not lock {0}: {1}", {path.string(), std::strerror(error)}});
    }
    return {};
}

FileLock FileLock::Take(const std::filesystem::path& path, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        bool heldElsewhere = false;
        FileLock lock = TryTake(path, &heldElsewhere);
        // Waiting helps only against another holder; a failure to open or lock is already logged
        // and returns at once.
        if (lock.Held() || !heldElsewhere) return lock;
        // Tested after the attempt, so a zero timeout still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            Log::Error(Sentence{"Files_Lock_Held", "Could not lock {0}: another process held it for {1} ms",
                                {path.string(), std::to_string(timeout.count())}});
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace chipsmith
