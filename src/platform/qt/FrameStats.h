#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace chipsmith {

// A line per frame, "<start> <duration>" in milliseconds, the start counted from `origin` (the
// program's launch), written as each frame ends so that a killed window leaves what it measured.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // The file at `path`, created or emptied; null with the reason in `error` when it cannot be.
    static std::unique_ptr<FrameStats> Open(const std::filesystem::path& path, Clock::time_point origin,
                                            std::string& error);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void Record(Clock::time_point start, Clock::time_point end);

private:
    FrameStats(std::FILE* file, Clock::time_point origin) : file_(file), origin_(origin) {}
    std::FILE* file_;
    Clock::time_point origin_;
};

}  // namespace chipsmith
