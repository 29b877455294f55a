#pragma once

#include <QMainWindow>
#include <functional>

namespace chipsmith {

// The application's one window; its central widget is the canvas, which the platform owns
// and destroys before the window.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    // Called when the window is asked to close, before the application quits; false keeps it open.
    std::function<bool()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace chipsmith
