#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/FileDialog.h"

namespace chipsmith {

// A file dialog answered by the test. Every request is recorded. A request waits until the test
// answers it, unless an answer was queued beforehand with AnswerNextDialog, in which case the
// callback runs inside OpenFile.
class HeadlessFileDialog final : public FileDialog {
public:
    void OpenFile(const FileDialogRequest& request,
                  std::function<void(const std::vector<std::string>&)> onChosen) override;

    // Queues the answer to the next request (an empty list: the user cancels).
    void AnswerNextDialog(std::vector<std::string> paths) { queued_.push_back(std::move(paths)); }
    // Answers the oldest waiting request; false when none waits.
    bool AnswerPending(const std::vector<std::string>& paths);
    bool CancelPending() { return AnswerPending({}); }

    size_t PendingCount() const { return pending_.size(); }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

private:
    using Callback = std::function<void(const std::vector<std::string>&)>;
    std::vector<FileDialogRequest> requests_;
    std::deque<Callback> pending_;
    std::deque<std::vector<std::string>> queued_;
};

}  // namespace chipsmith
