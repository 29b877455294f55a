#pragma once

#include <chrono>
#include <filesystem>

namespace chipsmith {

// An advisory lock on a file (flock), held while the object lives; the kernel drops it when the
// process ends, however it ends. Two locks on the same file conflict even within one process, so
// a test can stand for a second window.
class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool Held() const { return fd_ >= 0; }

    // Takes the lock on `path` (the file is made when missing; a symlink there is refused)
    // without waiting. Not Held() when it could not be taken; `heldElsewhere` then tells whether
    // another holder has it, as opposed to the file not opening (logged).
    static FileLock TryTake(const std::filesystem::path& path, bool* heldElsewhere = nullptr);
    // Waits up to `timeout` for the lock; not Held() (logged) when it did not come.
    static FileLock Take(const std::filesystem::path& path, std::chrono::milliseconds timeout);

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace chipsmith
