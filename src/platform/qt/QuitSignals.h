#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace chipsmith {

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill, Ctrl+C in the terminal) turned into a
// call on the main thread, where the application can save before it exits. The handler itself
// only writes a byte into a pipe, as a signal handler may. One instance at a time; it puts the
// previous handlers back when it goes.
class QuitSignals final : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(std::function<void(int signal)> onSignal);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // False when the pipe or a handler could not be set up (then the signals act as they did).
    bool Watching() const { return notifier_ != nullptr; }

private:
    void Read();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace chipsmith
