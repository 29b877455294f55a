#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace chipsmith::golden {

// A small random source whose sequence is fixed by its seed on every platform and library
// (the standard distributions are not), so a seed always makes the same project.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}

    // SplitMix64.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; 0 when n is below 2.
    int Below(int n) { return n < 2 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // lo to hi, both included.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int>(i)))]);
    }

private:
    uint64_t state_;
};

}  // namespace chipsmith::golden
