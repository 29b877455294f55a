#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "editor/edits/EditStep.h"

namespace chipsmith {

// The workspace's steps in the order they were made, and how many of them are done: the rest
// were undone and can be redone until a new step replaces them. At most `limit` steps are kept,
// the oldest going first. Steps that leave the history are handed back, so that the objects only
// they could bring back can be freed.
class EditHistory {
public:
    static constexpr size_t kDefaultLimit = 1000;

    explicit EditHistory(size_t limit = kDefaultLimit) : limit_(limit) {}

    // Adds a done step. `undoneDropped` gets the undone steps it replaces, `doneDropped` the
    // oldest steps beyond the limit.
    void Push(EditStep&& step, std::vector<EditStep>& undoneDropped, std::vector<EditStep>& doneDropped);
    // The last done step, when nothing was undone since and it is still open to merging.
    EditStep* MergeCandidate();
    // Later steps no longer merge into the last one.
    void Seal() { sealed_ = true; }

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    const EditStep* NextUndo() const { return CanUndo() ? &steps_[done_ - 1] : nullptr; }
    const EditStep* NextRedo() const { return CanRedo() ? &steps_[done_] : nullptr; }
    // Moves the boundary between done and undone steps; returns the step that crossed it.
    EditStep& StepBack();
    EditStep& StepForward();
    // Empties the history into `undone` and `done`.
    void Clear(std::vector<EditStep>& undone, std::vector<EditStep>& done);

    size_t size() const { return steps_.size(); }

private:
    size_t limit_;
    std::deque<EditStep> steps_;
    size_t done_ = 0;
    bool sealed_ = true;
};

}  // namespace chipsmith
