#pragma once

#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Camera;
class Workbench;
class WorkArea;

// The view of the workspace, which is the main camera alone: its half-height is the zoom and its
// position the pan, so nothing else changes when the view does. The wheel zooms about the
// pointer, Control (either) with = or - zooms one step, Home fits the circuit; a middle-button
// drag, a left drag with Space held or two fingers pan, and two fingers moving apart or together
// zoom about the point between them (a touchpad's pinch, about the pointer). A pan takes the
// button it uses away from the workspace's handlers, which go on with what they were doing (a
// chip being placed, a wire being drawn). The view's centre stays over the active editor's work
// area.
//
// Runs in Update, so the handlers' ordered updates see this frame's view.
class ViewControl final : public Component {
public:
    CHIPSMITH_CLONEABLE(ViewControl)

    Linked<Camera*> camera{this};
    Linked<Workbench*> workbench{this};  // its active chip editor's work area bounds the view
    float wheelStep = 1.15f;     // zoom per notch
    float keyStep = 1.25f;       // zoom per key press
    float startSize = 5;         // the starting half-height in world units, also the farthest in
                                 // that Home goes when the circuit is small
    float minSize = 0.5f;        // the nearest half-height

    // Zooms by `factor` (above 1: nearer) keeping the world point under `screenPoint` there.
    void ZoomAbout(Vec2 screenPoint, float factor);
    // Moves the view so that the world point under `from` comes under `to`.
    void Drag(Vec2 from, Vec2 to);
    // Shows the whole circuit (the area when it is empty), at the starting zoom or farther out.
    void Fit();
    // The farthest half-height: the whole work area with its bars (or the starting view, when
    // that is larger), and half as much again.
    float MaxSize() const;
    bool Panning() const { return pan_ != Pan::None; }

    void Update() override;

private:
    enum class Pan { None, Middle, SpaceAndLeft, Fingers };

    WorkArea* Area() const;
    // The half-height that shows `box` whole.
    float SizeShowing(const Aabb& box) const;
    void SetSize(float size);
    void KeepCentreOverArea();
    void StartPans();
    void FollowPans();
    void HandleWheelAndKeys();

    Pan pan_ = Pan::None;
    Vec2 last_;
    int fingers_[2] = {-1, -1};
    Vec2 lastFingers_[2];
};

}  // namespace chipsmith
