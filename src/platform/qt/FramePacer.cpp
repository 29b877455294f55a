/*
 * Drives frames by a timer that is armed again after each one: Tick measures the step, runs the
 * callback and schedules its successor. Start resets the clock and the deadline together, since
 * both count from the same zero.
 */
#include "platform/qt/FramePacer.h"

#include <algorithm>

namespace chipsmith {

FramePacer::FramePacer(std::function<void(float)> onFrame) : onFrame_(std::move(onFrame)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

// The negated range test also catches NaN.
void FramePacer::SetRefreshRate(double hz) {
    // Screens that report nothing sensible get 60 Hz.
    if (!(hz >= 24 && hz <= 500)) hz = 60;
    periodNs_ = static_cast<qint64>(1e9 / hz);
}

void FramePacer::Start(double refreshRate) {
    SetRefreshRate(refreshRate);
    clock_.start();
    lastFrameNs_ = 0;
    deadlineNs_ = periodNs_;
    timer_.start(0);
}

void FramePacer::Stop() { timer_.stop(); }

void FramePacer::Tick() {
    const qint64 now = clock_.nsecsElapsed();
    const double dt = std::min(static_cast<double>(now - lastFrameNs_) / 1e9, kMaxDeltaTime);
    lastFrameNs_ = now;
    onFrame_(static_cast<float>(dt));
    ScheduleNext();
}

void FramePacer::ScheduleNext() {
    // Read again, because the frame has taken time since Tick read the clock.
    const qint64 now = clock_.nsecsElapsed();
    deadlineNs_ += periodNs_;
    if (deadlineNs_ < now) deadlineNs_ = now;  // behind: no burst of frames to catch up
    // Half a millisecond is added to round to the nearest: 16.4 ms waits 16, 16.6 waits 17.
    const qint64 waitMs = (deadlineNs_ - now + 500'000) / 1'000'000;
    timer_.start(static_cast<int>(waitMs));
}

}  // namespace chipsmith
