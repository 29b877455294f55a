/*
 * Measures elapsed time on the steady clock, which system clock changes do not affect. Stop adds
 * the span since Start to a microsecond total, so Start and Stop pairs accumulate until Reset.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace chipsmith {

// Wall-clock milliseconds, for measuring work (never for simulation timing).
class Stopwatch {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); running_ = true; }
    void Stop() { elapsed_ += Now(); running_ = false; }
    void Reset() { elapsed_ = 0; running_ = false; }
    void Restart() { Reset(); Start(); }
    // Whole milliseconds, rounded down: 1999 microseconds give 1.
    int64_t ElapsedMilliseconds() const { return (elapsed_ + (running_ ? Now() : 0)) / 1000; }
    int64_t ElapsedMicroseconds() const { return elapsed_ + (running_ ? Now() : 0); }

private:
    int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    std::chrono::steady_clock::time_point start_{};
    int64_t elapsed_ = 0;
    bool running_ = false;
};

}  // namespace chipsmith
