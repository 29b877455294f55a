#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace chipsmith {

// The values of some probes over the last `capacity` steps, oldest first. A probe has `width`
// members, top first; a sample holds every probe's members one after another. The storage is
// taken once, when the probes are set, so recording a step allocates nothing.
class TraceBuffer {
public:
    static constexpr size_t kDefaultCapacity = 10000;

    explicit TraceBuffer(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // Forgets every sample.
    void SetProbes(std::vector<uint32_t> widths);
    // Keeps `values` (one per member of every probe) as the values after `step`; the oldest
    // sample goes when the buffer is full.
    void Record(int step, std::span<const int> values);

    size_t size() const { return count_; }
    size_t capacity() const { return capacity_; }
    size_t probeCount() const { return widths_.size(); }
    uint32_t width(size_t probe) const { return widths_[probe]; }
    // Sample i, 0 the oldest.
    int StepAt(size_t i) const { return steps_[Slot(i)]; }
    std::span<const int> Probe(size_t i, size_t probe) const {
        return {values_.data() + Slot(i) * stride_ + offsets_[probe], widths_[probe]};
    }

    // A probe's members as the timing view writes them: one member as its value (Z for high
    // impedance), several as the unsigned number they make, top most significant, or "x" when
    // any member is neither 0 nor 1 (Z when all are high impedance).
    static std::string Format(std::span<const int> members);

private:
    size_t Slot(size_t i) const { return (first_ + i) % capacity_; }

    size_t capacity_;
    std::vector<uint32_t> widths_;
    std::vector<uint32_t> offsets_;
    size_t stride_ = 0;
    std::vector<int> values_;
    std::vector<int> steps_;
    size_t first_ = 0;
    size_t count_ = 0;
};

}  // namespace chipsmith
