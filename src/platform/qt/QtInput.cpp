/*
 * Turns the window's Qt events into pointer, button, key, text and touch state in the input
 * snapshot, which the engine reads once per frame. Nothing arrives until Watch has installed the
 * event filter. Mouse and touch input meet in Press and Release, so a lone finger acts as the left
 * button through the same path as a mouse. Held state lasts until a release, a cancel or the loss
 * of focus, while wheel, pinch and text add up as events arrive.
 */
#include "platform/qt/QtInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/KeyMap.h"

namespace chipsmith {

namespace {

bool FromTouchScreen(const QPointerEvent& event) {
    const QPointingDevice* device = event.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

int ButtonIndex(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return static_cast<int>(MouseButton::Left);
        case Qt::RightButton: return static_cast<int>(MouseButton::Right);
        case Qt::MiddleButton: return static_cast<int>(MouseButton::Middle);
        // Other buttons, and the NoButton of a move, have no slot in the snapshot.
        default: return -1;
    }
}

// The characters a key press types: printable ones, '\b' for backspace and '\n' for return.
void AppendTyped(std::string& out, const QString& text) {
    // Walks whole code points, so a character outside the 16-bit range is not split into
    // surrogates before it is stored as UTF-8.
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\r' || c == U'\n')
            out += '\n';
        else if (c == U'\b')
            out += '\b';
        else if (c >= 0x20 && c != 0x7F)
            out += QString::fromUcs4(&c, 1).toStdString();
    }
}

}  // namespace

QtInput::QtInput(InputSnapshot& snapshot, QWidget& canvas) : input_(snapshot), canvas_(canvas) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    // Qt gives milliseconds while the tap times passed in OnTouch are seconds: 400 becomes 0.4.
    taps_.interval = static_cast<float>(hints->mouseDoubleClickInterval()) / 1000.f;
    taps_.distance = static_cast<float>(std::max(hints->touchDoubleTapDistance(), hints->mouseDoubleClickDistance()));
    clock_.start();
}

void QtInput::Watch(QWindow& window) {
    // Without this, a window watched earlier would keep calling the filter.
    if (window_) window_->removeEventFilter(this);
    window_ = &window;
    window.installEventFilter(this);
}

Vec2 QtInput::ToCanvas(QPointF globalPosition) const {
    const QPointF p = canvas_.mapFromGlobal(globalPosition);
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

void QtInput::Press(MouseButton button, Vec2 at) {
    const auto b = static_cast<size_t>(button);
    input_.pointer = at;
    // Down marks the press itself and held the state that follows, so a press and release between
    // two frames still leaves both edges for the frame to see.
    input_.buttonDown[b] = true;
    input_.buttonHeld[b] = true;
    if (button == MouseButton::Left && onPrimaryPress) {
        QWidget* under = canvas_.childAt(QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
        onPrimaryPress(under);
    }
}

void QtInput::Release(MouseButton button) {
    const auto b = static_cast<size_t>(button);
    // A release with no press on record raises no edge. ReleaseAll relies on this when it goes
    // through all three buttons.
    if (!input_.buttonHeld[b]) return;
    input_.buttonHeld[b] = false;
    input_.buttonUp[b] = true;
}

void QtInput::ReleaseAll() {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) Release(b);
    input_.keysHeld.reset();
    for (Touch& t : input_.touches) t.phase = TouchPhase::Canceled;
    pointerFinger_ = -1;
}

bool QtInput::eventFilter(QObject* watched, QEvent* event) {
    // Also rejects everything once the watched window is destroyed, as the guarded pointer is then
    // null.
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            OnMouse(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            input_.pointer = ToCanvas(wheel->globalPosition());  // what the wheel turns is under it
            // Qt reports 120 for one notch of an ordinary wheel, so 240 adds 2; finer devices add
            // fractions, which sum up over the frame.
            input_.scrollDelta += static_cast<float>(wheel->angleDelta().y()) / 120.f;
            break;
        }
        case QEvent::NativeGesture: {
            // A touchpad's pinch; a touch screen's comes as touches.
            const auto* gesture = static_cast<QNativeGestureEvent*>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                input_.pointer = ToCanvas(gesture->globalPosition());
                input_.pinchDelta += static_cast<float>(gesture->value());
            }
            break;
        }
        case QEvent::KeyPress:
            OnKey(*static_cast<QKeyEvent*>(event), true);
            break;
        case QEvent::KeyRelease:
            OnKey(*static_cast<QKeyEvent*>(event), false);
            break;
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            OnTouch(*static_cast<QTouchEvent*>(event));
            break;
        case QEvent::FocusOut:
            ReleaseAll();
            break;
        default:
            break;
    }
    return false;  // observed only: the widgets get every event as usual
}

void QtInput::OnMouse(const QMouseEvent& event) {
    if (FromTouchScreen(event)) return;  // the touch itself was counted
    const Vec2 at = ToCanvas(event.globalPosition());
    input_.pointer = at;
    const int b = ButtonIndex(event.button());
    // A move, or a button without a slot, has done its work by updating the pointer position.
    if (event.type() == QEvent::MouseMove || b < 0) return;
    if (event.type() == QEvent::MouseButtonRelease)
        Release(static_cast<MouseButton>(b));
    else  // a double click arrives in place of the second press
        Press(static_cast<MouseButton>(b), at);
}

// Only presses are withheld from the snapshot when a widget owns its keys. Releases still pass, so
// a key held before the focus moved there does not stay held.
void QtInput::OnKey(const QKeyEvent& event, bool down) {
    // A widget that edits text for itself (a table editor) keeps its keys from the workspace.
    if (const QWidget* focus = QApplication::focusWidget(); down && focus && focus->property("chipsmithOwnKeys").toBool())
        return;
    const Key key = PhysicalKey(event);
    // Auto-repeat leaves the key state alone but still reaches the text below: holding a letter is
    // one press that types many characters.
    if (key != Key::None && !event.isAutoRepeat()) {
        if (down)
            input_.PressKey(key);
        else
            input_.ReleaseKey(key);
    }
    if (down) AppendTyped(input_.text, event.text());
}

// Skips finished touches, which may still be in the list when the same id is pressed again; that
// press then gets an entry of its own.
Touch* QtInput::FindHeldTouch(int fingerId) {
    for (Touch& t : input_.touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void QtInput::OnTouch(const QTouchEvent& event) {
    if (event.type() == QEvent::TouchCancel) {
        for (Touch& t : input_.touches) t.phase = TouchPhase::Canceled;
        // Must come before the reset below, which forgets that a finger was holding the button.
        if (pointerFinger_ >= 0) Release(MouseButton::Left);
        pointerFinger_ = -1;
        return;
    }
    for (const QEventPoint& point : event.points()) {
        const int id = point.id();
        const Vec2 at = ToCanvas(point.globalPosition());
        Touch* touch = FindHeldTouch(id);
        switch (point.state()) {
            case QEventPoint::Pressed: {
                if (touch) break;  // already known: a repeated press of the same finger
                // Has to be worked out before the new touch is added, or the list would hold a
                // live touch and this would be false.
                const bool alone = std::none_of(input_.touches.begin(), input_.touches.end(), [](const Touch& t) {
                    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                });
                // A finger that joins others counts as a single tap and does not reach the tap
                // counter.
                const int taps = alone ? taps_.Tap(at, static_cast<double>(clock_.nsecsElapsed()) / 1e9) : 1;
                input_.touches.push_back(Touch{id, at, TouchPhase::Began, taps});
                if (alone) {
                    pointerFinger_ = id;
                    Press(MouseButton::Left, at);
                }
                break;
            }
            case QEventPoint::Updated:
                if (!touch) break;
                touch->position = at;
                // A touch that moves before a frame has seen it stays Began, so its start is not
                // lost; the new position is kept either way.
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                if (id == pointerFinger_) input_.pointer = at;
                break;
            case QEventPoint::Released:
                if (!touch) break;
                touch->position = at;
                touch->phase = TouchPhase::Ended;
                // Only the finger that pressed the button lets it go. Fingers still down do not
                // take over the pointer; that waits for a press with no other live touch.
                if (id == pointerFinger_) {
                    input_.pointer = at;
                    Release(MouseButton::Left);
                    pointerFinger_ = -1;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace chipsmith
