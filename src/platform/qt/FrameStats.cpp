/*
 * Writes frame timings as text to a file that the object owns from a successful Open until its
 * destructor closes it.
 */
#include "platform/qt/FrameStats.h"

#include <cerrno>
#include <cstring>

namespace chipsmith {

std::unique_ptr<FrameStats> FrameStats::Open(const std::filesystem::path& path, Clock::time_point origin,
                                             std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the frame statistics to " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<FrameStats>(new FrameStats(file, origin));
}

// Needs no null check: the constructor is private, and Open calls it only with a file that did
// open.
FrameStats::~FrameStats() { std::fclose(file_); }

void FrameStats::Record(Clock::time_point start, Clock::time_point end) {
    using Ms = std::chrono::duration<double, std::milli>;
    std::fprintf(file_, "%.3f %.3f\n", Ms(start - origin_).count(), Ms(end - start).count());
    std::fflush(file_);
}

}  // namespace chipsmith
