/*
 * Keeps done and undone steps in one deque split by done_: indices below it are done, the rest can
 * be redone. Undo and redo only shift that boundary.
 */
#include "editor/edits/EditHistory.h"

#include <iterator>

namespace chipsmith {

void EditHistory::Push(EditStep&& step, std::vector<EditStep>& undoneDropped, std::vector<EditStep>& doneDropped) {
    const auto firstUndone = steps_.begin() + static_cast<std::ptrdiff_t>(done_);
    undoneDropped.insert(undoneDropped.end(), std::make_move_iterator(firstUndone), std::make_move_iterator(steps_.end()));
    steps_.erase(firstUndone, steps_.end());
    steps_.push_back(std::move(step));
    ++done_;
    // With a limit of 3 and 3 done steps, a push makes 4; the oldest goes and done_ returns to 3.
    while (steps_.size() > limit_) {
        doneDropped.push_back(std::move(steps_.front()));
        steps_.pop_front();
        --done_;
    }
    sealed_ = false;
}

EditStep* EditHistory::MergeCandidate() {
    if (sealed_ || done_ == 0 || done_ != steps_.size()) return nullptr;
    return &steps_.back();
}

EditStep& EditHistory::StepBack() {
    // Sealed so that an edit made after an undo or redo gets its own step. The caller checks
    // CanUndo first, as done_ would wrap below zero.
    sealed_ = true;
    return steps_[--done_];
}

EditStep& EditHistory::StepForward() {
    sealed_ = true;
    return steps_[done_++];
}

void EditHistory::Clear(std::vector<EditStep>& undone, std::vector<EditStep>& done) {
    for (size_t i = 0; i < steps_.size(); ++i) (i < done_ ? done : undone).push_back(std::move(steps_[i]));
    steps_.clear();
    done_ = 0;
    sealed_ = true;
}

}  // namespace chipsmith
