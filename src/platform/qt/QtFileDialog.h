#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/services/FileDialog.h"

#include <QFileDialog>

namespace chipsmith {

class FrameQueue;

// The file-open dialog as a window-modal QFileDialog. The frame loop keeps running while it is
// open; the answer reaches the callback at the start of the next frame. A new request while one
// is open cancels the old one.
class QtFileDialog final : public FileDialog {
public:
    QtFileDialog(QWidget& parent, FrameQueue& queue) : parent_(parent), queue_(queue) {}
    ~QtFileDialog() override;

    void OpenFile(const FileDialogRequest& request,
                  std::function<void(const std::vector<std::string>&)> onChosen) override;

    // The open dialog, if any (tests answer it).
    QFileDialog* Current() const { return current_.data(); }

private:
    QWidget& parent_;
    FrameQueue& queue_;
    QPointer<QFileDialog> current_;
};

}  // namespace chipsmith
