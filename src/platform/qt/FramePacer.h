#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace chipsmith {

// Calls `onFrame` on the main thread at the display's refresh rate, with the real time since
// the previous frame. A precise single-shot timer aims at a running deadline that advances by
// one period per frame, so the millisecond timer averages out to the exact rate (60 Hz: waits
// of 16 and 17 ms); after a frame that overran the next follows at once, with no burst to catch up.
class FramePacer final : public QObject {
    Q_OBJECT
public:
    // Longest step handed to a frame: a stall (a dragged window, a debugger) is not replayed.
    static constexpr double kMaxDeltaTime = 1.0 / 3;

    explicit FramePacer(std::function<void(float)> onFrame);

    void Start(double refreshRate);
    void Stop();
    void SetRefreshRate(double hz);
    double Period() const { return periodNs_ / 1e9; }

private:
    void Tick();
    void ScheduleNext();

    std::function<void(float)> onFrame_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 periodNs_ = 16'666'667;
    qint64 deadlineNs_ = 0;
    qint64 lastFrameNs_ = 0;
};

}  // namespace chipsmith
