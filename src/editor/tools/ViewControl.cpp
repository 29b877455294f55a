/*
 * Turns wheel, pinch, keys, drags and finger pairs into a new camera size and position. Each frame
 * may start a pan, then follows the running one, then zooms, and last pulls the centre back over
 * the work area. Zooming and panning share one method: read the world point under a screen point,
 * change the view or the screen point, and shift the camera by the difference. Size changes go
 * through SetSize, which holds them within the limits. Without a camera nothing happens; without
 * an active work area the position is not limited.
 */
#include "editor/tools/ViewControl.h"

#include <algorithm>
#include <cmath>

#include "editor/tools/InputHelper.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "editor/workspace/Workbench.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Screen.h"

namespace chipsmith {

namespace {

constexpr int kLeft = static_cast<int>(MouseButton::Left);
constexpr int kMiddle = static_cast<int>(MouseButton::Middle);
constexpr float kRoom = 1.1f;      // around what is fitted into the view
constexpr float kFarthest = 1.5f;  // the whole area, or the starting view, and half as much again

Vec2 ScreenSize(Engine& engine) {
    const ScreenService& s = engine.screen();
    // At least one pixel each way, since SizeShowing divides by the width.
    return {static_cast<float>(std::max(s.Width(), 1)), static_cast<float>(std::max(s.Height(), 1))};
}

// A lifted finger can still be listed with its final phase, and must not count as down.
bool Held(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

// Searches by finger id, because a touch's index can change when another finger lifts.
const Touch* FindTouch(const Input& input, int fingerId) {
    for (int i = 0; i < input.touchCount(); ++i)
        if (const Touch& t = input.GetTouch(i); t.fingerId == fingerId && Held(t)) return &t;
    return nullptr;
}

bool ControlHeld(Engine& engine) { return InputHelper::AnyOfTheseKeysHeld(engine, {Key::LeftControl, Key::RightControl}); }

}  // namespace

WorkArea* ViewControl::Area() const {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    return editor ? editor->workArea.get() : nullptr;
}

float ViewControl::SizeShowing(const Aabb& box) const {
    const Vec2 screen = ScreenSize(engine());
    const Vec2 size = box.Size();
    // The width is converted to the half-height that would show it. A 30 by 10 box on a 1600 by
    // 800 screen needs 5 for its height and 15 * 800 / 1600 = 7.5 for its width; the larger, times
    // kRoom, gives 8.25.
    return std::max(size.y / 2, size.x / 2 * screen.y / screen.x) * kRoom;
}

float ViewControl::MaxSize() const {
    const WorkArea* area = Area();
    // With startSize 5 and an area needing 8.25 the limit is 12.375; with no area it is 7.5.
    return std::max(startSize, area ? SizeShowing(area->BoundsWithBars()) : startSize) * kFarthest;
}

void ViewControl::SetSize(float size) {
    // The inner max keeps the upper bound from falling below minSize, as clamp is undefined for
    // reversed bounds.
    if (camera) camera->orthographicSize = std::clamp(size, minSize, std::max(minSize, MaxSize()));
}

void ViewControl::ZoomAbout(Vec2 screenPoint, float factor) {
    if (!camera || factor <= 0) return;
    // Measured before the size changes. With the centre at x 0 and size 5, take a pointer over x
    // 4: a factor of 1.25 makes the size 4, the pointer then shows 3.2, and the camera moves by
    // 0.8 to bring 4 back under it. At a zoom limit the size stays, so the shift is nil.
    const Vec2 before = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY();
    SetSize(camera->orthographicSize / factor);
    const Vec2 after = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY();
    const Vec3 eye = camera->node().Position();
    camera->node().SetPosition({eye.x + before.x - after.x, eye.y + before.y - after.y, eye.z});
    KeepCentreOverArea();
}

void ViewControl::Drag(Vec2 from, Vec2 to) {
    if (!camera || from == to) return;
    const Vec2 a = camera->ScreenToWorldPoint({from.x, from.y, 0}).XY();
    const Vec2 b = camera->ScreenToWorldPoint({to.x, to.y, 0}).XY();
    const Vec3 eye = camera->node().Position();
    // The camera moves against the pointer: a drag to the right moves it left, and the content
    // follows the hand.
    camera->node().SetPosition({eye.x + a.x - b.x, eye.y + a.y - b.y, eye.z});
    KeepCentreOverArea();
}

void ViewControl::Fit() {
    const WorkArea* area = Area();
    if (!camera || !area) return;
    const Aabb box = area->ContentBounds().value_or(area->BoundsWithBars());
    // A small circuit is not magnified beyond the starting zoom, and SetSize still caps a very
    // large one.
    SetSize(std::max(startSize, SizeShowing(box)));
    const Vec2 centre = box.Center();
    camera->node().SetPosition({centre.x, centre.y, camera->node().Position().z});
    KeepCentreOverArea();
}

// Limits the centre alone, so space beyond the area's edge can still be in view. A no-op while the
// view is within bounds, which lets Update call it each frame to catch a changed area or editor.
void ViewControl::KeepCentreOverArea() {
    const WorkArea* area = Area();
    if (!camera || !area) return;
    const Aabb bounds = area->BoundsWithBars();
    const Vec3 eye = camera->node().Position();
    const Vec3 kept{std::clamp(eye.x, bounds.min.x, bounds.max.x), std::clamp(eye.y, bounds.min.y, bounds.max.y), eye.z};
    if (kept != eye) camera->node().SetPosition(kept);
    // An area made smaller leaves less to zoom out to.
    if (camera->orthographicSize > MaxSize()) SetSize(camera->orthographicSize);
}

void ViewControl::Update() {
    if (!camera) return;
    StartPans();
    FollowPans();
    HandleWheelAndKeys();
    KeepCentreOverArea();
}

void ViewControl::StartPans() {
    // One pan at a time: a second gesture is ignored until the running one ends.
    if (pan_ != Pan::None) return;
    int held[2] = {-1, -1};
    int count = 0;
    for (int i = 0; i < input().touchCount() && count < 2; ++i)
        if (const Touch& t = input().GetTouch(i); Held(t)) {
            // Also written when only one finger is down, which does no harm: the positions are
            // read only during a finger pan, and that starts with both filled.
            lastFingers_[count] = t.position;
            held[count++] = t.fingerId;
        }
    if (count == 2) {
        pan_ = Pan::Fingers;
        fingers_[0] = held[0];
        fingers_[1] = held[1];
        // The first finger pressed the primary button; what it began ends here.
        input().TakeMouseButton(kLeft);
        return;
    }
    // Tested after the fingers, so two fingers start a pan even over the interface while the mouse
    // pans do not.
    if (InputHelper::MouseOverUIObject(engine())) return;
    if (input().GetMouseButtonDown(kMiddle)) {
        pan_ = Pan::Middle;
        last_ = input().mousePosition();
    } else if (input().GetMouseButtonDown(kLeft) && input().GetKey(Key::Space) && !input().TextFieldHasKeys()) {
        // Space matters only at the press. Letting it go does not end the pan, since FollowPans
        // watches the button alone.
        pan_ = Pan::SpaceAndLeft;
        last_ = input().mousePosition();
        input().TakeMouseButton(kLeft);
    }
}

void ViewControl::FollowPans() {
    switch (pan_) {
        case Pan::None:
            return;
        case Pan::Middle:
        case Pan::SpaceAndLeft: {
            // The left button was taken when the pan began, so its real state has to be asked for
            // explicitly.
            const bool held = pan_ == Pan::Middle ? input().GetMouseButton(kMiddle) : input().GetMouseButtonEvenIfTaken(kLeft);
            const Vec2 pointer = input().mousePosition();
            // Runs before the release is acted on, so movement in the last frame still counts.
            Drag(last_, pointer);
            last_ = pointer;
            if (!held) pan_ = Pan::None;
            return;
        }
        case Pan::Fingers: {
            const Touch* a = FindTouch(input(), fingers_[0]);
            const Touch* b = FindTouch(input(), fingers_[1]);
            // Lifting either finger ends the pan; the remaining one does not carry it on.
            if (!a || !b) {
                pan_ = Pan::None;
                return;
            }
            const Vec2 lastMiddle = (lastFingers_[0] + lastFingers_[1]) * 0.5f;
            const Vec2 middle = (a->position + b->position) * 0.5f;
            // Read before the size changes, because it is the point to be brought back under the
            // new middle.
            const Vec2 world = camera->ScreenToWorldPoint({lastMiddle.x, lastMiddle.y, 0}).XY();
            const float lastSpread = Vec2::Distance(lastFingers_[0], lastFingers_[1]);
            const float spread = Vec2::Distance(a->position, b->position);
            // Fingers going from 100 to 200 pixels apart halve the size, which doubles the zoom.
            // Spreads of a pixel or less are skipped, as their ratio would make the view jump.
            if (lastSpread > 1 && spread > 1) SetSize(camera->orthographicSize * lastSpread / spread);
            // The point that was between the fingers is between them again.
            const Vec2 now = camera->ScreenToWorldPoint({middle.x, middle.y, 0}).XY();
            const Vec3 eye = camera->node().Position();
            camera->node().SetPosition({eye.x + world.x - now.x, eye.y + world.y - now.y, eye.z});
            lastFingers_[0] = a->position;
            lastFingers_[1] = b->position;
            return;
        }
    }
}

void ViewControl::HandleWheelAndKeys() {
    const float wheel = input().scrollDelta();
    // Notches multiply: two at 1.15 give 1.3225, and a negative delta gives a factor below 1,
    // which zooms out.
    if (wheel != 0 && !InputHelper::MouseOverUIObject(engine())) ZoomAbout(input().mousePosition(), std::pow(wheelStep, wheel));
    // The floor keeps the factor positive for a strong inward pinch: -1.5 gives 0.1, where -0.5
    // would be ignored by ZoomAbout.
    if (const float pinch = input().pinchDelta(); pinch != 0 && !InputHelper::MouseOverUIObject(engine()))
        ZoomAbout(input().mousePosition(), std::max(1 + pinch, 0.1f));
    // Holds back the keys only; wheel and pinch have been handled by now.
    if (input().TextFieldHasKeys()) return;
    // Opposite keys pressed in the same frame cancel out to no zoom.
    int steps = 0;
    if (ControlHeld(engine())) {
        if (InputHelper::AnyOfTheseKeysDown(engine(), {Key::Equals, Key::Plus, Key::KeypadPlus})) ++steps;
        if (InputHelper::AnyOfTheseKeysDown(engine(), {Key::Minus, Key::KeypadMinus})) --steps;
    }
    if (steps != 0) {
        // About the pointer while it is over the work area, else about the middle of the view.
        const Vec2 screen = ScreenSize(engine());
        const Vec2 pointer = input().mousePosition();
        const bool inside = pointer.x >= 0 && pointer.y >= 0 && pointer.x < screen.x && pointer.y < screen.y;
        ZoomAbout(inside && !InputHelper::MouseOverUIObject(engine()) ? pointer : screen * 0.5f,
                  std::pow(keyStep, static_cast<float>(steps)));
    }
    if (input().GetKeyDown(Key::Home)) Fit();
}

}  // namespace chipsmith
