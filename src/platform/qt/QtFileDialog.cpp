/*
 * Opens a file dialog without blocking and hands the chosen paths to the caller through the frame
 * queue. OpenFile first cancels a dialog that is still open, then tracks the new one in current_,
 * which becomes null when Qt deletes the dialog.
 */
#include "platform/qt/QtFileDialog.h"

#include <QFileDialog>

#include "platform/qt/FrameQueue.h"

namespace chipsmith {

QtFileDialog::~QtFileDialog() {
    // Closed without an answer: nobody is left to hear it.
    if (current_) {
        // The finished handler captures this object, so it has to be cut off before the object
        // goes away.
        current_->disconnect();
        current_->deleteLater();
    }
}

void QtFileDialog::OpenFile(const FileDialogRequest& request,
                            std::function<void(const std::vector<std::string>&)> onChosen) {
    // Rejecting emits finished, so the earlier request still gets its answer, an empty list,
    // posted ahead of the new one's.
    if (current_) current_->reject();

    // Owned by the parent window and deleted when closed, the usual life of a Qt dialog.
    auto* dialog = new QFileDialog(&parent_, QString::fromStdString(request.title),
                                   QString::fromStdString(request.startFolder));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.extension.empty())
        dialog->setNameFilter(QStringLiteral("*.%1").arg(QString::fromStdString(request.extension)));
    if (!request.confirmLabel.empty())
        dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(request.confirmLabel));
    dialog->setWindowModality(Qt::WindowModal);

    QObject::connect(dialog, &QFileDialog::finished, dialog, [this, dialog, onChosen](int result) {
        std::vector<std::string> paths;
        if (result == QDialog::Accepted)
            for (const QString& file : dialog->selectedFiles()) paths.push_back(file.toStdString());
        // Both callback and paths are copied into the posted job, which runs after the dialog may
        // have been deleted.
        queue_.Post([onChosen, paths] { onChosen(paths); });
    });
    current_ = dialog;
    dialog->open();
}

}  // namespace chipsmith
