/*
 * Keeps the latest samples in a ring over flat arrays. SetProbes must come before Record, since it
 * lays out and allocates the slots.
 */
#include "traces/TraceBuffer.h"

#include <algorithm>

#include "simulation/ChipKind.h"

namespace chipsmith {

void TraceBuffer::SetProbes(std::vector<uint32_t> widths) {
    widths_ = std::move(widths);
    offsets_.clear();
    stride_ = 0;
    for (uint32_t w : widths_) {
        // Widths 1, 4 and 2 give offsets 0, 1 and 5, and a stride of 7.
        offsets_.push_back(static_cast<uint32_t>(stride_));
        stride_ += w;
    }
    values_.assign(capacity_ * stride_, 0);
    steps_.assign(capacity_, 0);
    first_ = 0;
    count_ = 0;
}

void TraceBuffer::Record(int step, std::span<const int> values) {
    size_t slot = 0;
    if (count_ < capacity_) {
        slot = Slot(count_);
        ++count_;
    } else {
        // When full, the oldest slot is reused and the next oldest becomes first.
        slot = first_;
        first_ = (first_ + 1) % capacity_;
    }
    steps_[slot] = step;
    std::copy_n(values.begin(), std::min(values.size(), stride_), values_.begin() + static_cast<ptrdiff_t>(slot * stride_));
}

std::string TraceBuffer::Format(std::span<const int> members) {
    // all_of is true for an empty range, hence the emptiness test; no members give "0".
    if (!members.empty() && std::all_of(members.begin(), members.end(), [](int v) { return v == kHighZ; })) return "Z";
    if (members.size() == 1) return std::to_string(members[0]);
    uint64_t number = 0;
    for (int v : members) {
        if (v != 0 && v != 1) return "x";
        number = (number << 1) | static_cast<uint64_t>(v);
    }
    return std::to_string(number);
}

}  // namespace chipsmith
