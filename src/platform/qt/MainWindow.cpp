/*
 * Lets the onClose handler veto closing the window; without a handler the close is accepted.
 */
#include "platform/qt/MainWindow.h"

#include <QCloseEvent>

namespace chipsmith {

MainWindow::MainWindow() { setWindowTitle(QStringLiteral("Chipsmith")); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (onClose && !onClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace chipsmith
