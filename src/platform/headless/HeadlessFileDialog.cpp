/*
 * Matches dialog requests with answers, first come first served, whether the answer or the request
 * arrives first.
 */
#include "platform/headless/HeadlessFileDialog.h"

namespace chipsmith {

void HeadlessFileDialog::OpenFile(const FileDialogRequest& request, Callback onChosen) {
    requests_.push_back(request);
    if (queued_.empty()) {
        pending_.push_back(std::move(onChosen));
        return;
    }
    // The answer leaves the queue before the callback runs, so a dialog opened from inside the
    // callback takes the next answer.
    const std::vector<std::string> paths = std::move(queued_.front());
    queued_.pop_front();
    if (onChosen) onChosen(paths);
}

bool HeadlessFileDialog::AnswerPending(const std::vector<std::string>& paths) {
    if (pending_.empty()) return false;
    Callback callback = std::move(pending_.front());
    pending_.pop_front();  // before the call: the callback may open another dialog
    if (callback) callback(paths);
    return true;
}

}  // namespace chipsmith
