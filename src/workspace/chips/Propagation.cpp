#include "workspace/chips/Propagation.h"

#include "workspace/chips/Chip.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

void Propagation::Drive(Pin* outputPin, int signal) {
    if (depth_ > 0) {
        pending_.push_back({outputPin, nullptr, signal, 0});
        return;
    }
    Scope scope;
    pending_.push_back({outputPin, nullptr, signal, 0});
}

void Propagation::Defer(Chip* chip) {
    if (depth_ > 0) {
        pending_.push_back({nullptr, chip, 0, 0});
        return;
    }
    Scope scope;
    chip->ContinueProcessOutput();
}

Propagation::Scope::~Scope() {
    if (depth_ > 1) {
        --depth_;
        return;
    }
    // The outermost scope: depth stays at 1 while the queued work runs, so everything it
    // requests is queued in turn.
    Flush();
    Run();
    --depth_;
}

// Moves what the last delivery requested onto the stack, first request on top.
void Propagation::Flush() {
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) stack_.push_back(*it);
    pending_.clear();
}

void Propagation::Run() {
    while (!stack_.empty()) {
        Task& task = stack_.back();
        if (!task.pin) {
            Chip* chip = task.chip;
            stack_.pop_back();
            chip->ContinueProcessOutput();
            Flush();
            continue;
        }
        Pin* pin = task.pin;
        if (task.nextChild == 0) pin->currentState = task.value;
        const auto& children = pin->childPins;
        if (task.nextChild >= children.size()) {
            stack_.pop_back();
            continue;
        }
        Pin* child = children[task.nextChild++];
        const int value = task.value;
        // The last child needs no return to this fan-out, which keeps long chains at depth one.
        if (task.nextChild == children.size()) stack_.pop_back();
        child->ReceiveSignal(value);
        Flush();
    }
}

Propagation::InputBuffer::InputBuffer(size_t count) {
    if (level_ == buffers_.size()) buffers_.emplace_back();
    // Moving the outer vectors on growth keeps their storage, so outer spans stay valid.
    std::vector<int>& buffer = buffers_[level_++];
    if (buffer.size() < count) buffer.resize(count);
    values_ = std::span<int>(buffer.data(), count);
}

}  // namespace chipsmith
