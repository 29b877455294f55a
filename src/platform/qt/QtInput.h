#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/input/Input.h"
#include "platform/qt/TapCounter.h"

class QMouseEvent;
class QKeyEvent;
class QTouchEvent;

namespace chipsmith {

// Writes Qt's input events into the engine's snapshot. It watches the top-level window, so it
// sees every event once, before any widget: a press over a button is still a press (the
// system asks the pointer-over-interface test). Positions are canvas pixels.
// Touches: the first finger also moves the pointer and holds the left button; the mouse events
// Qt makes up from touches are skipped, so nothing counts twice. A touch that begins within the
// platform's double-click interval and double-tap distance of the previous one raises the tap
// count by one.
class QtInput final : public QObject {
    Q_OBJECT
public:
    QtInput(InputSnapshot& snapshot, QWidget& canvas);

    void Watch(QWindow& window);
    // Lets go of every held key, button and touch (the window lost the focus).
    void ReleaseAll();

    // A primary press, with the interface widget under it (null over the bare canvas).
    std::function<void(QWidget*)> onPrimaryPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Vec2 ToCanvas(QPointF globalPosition) const;
    void Press(MouseButton button, Vec2 at);
    void Release(MouseButton button);
    void OnMouse(const QMouseEvent& event);
    void OnKey(const QKeyEvent& event, bool down);
    void OnTouch(const QTouchEvent& event);
    Touch* FindHeldTouch(int fingerId);

    InputSnapshot& input_;
    QWidget& canvas_;
    QPointer<QWindow> window_;
    TapCounter taps_;
    QElapsedTimer clock_;
    int pointerFinger_ = -1;  // the finger that drives the pointer, or -1
};

}  // namespace chipsmith
