/*
 * Maps between world units and screen pixels for an orthographic view, and keeps the camera
 * registered with the graphics while it is enabled. Every mapping takes its scale from
 * PixelsPerUnit and centres on the node's position, so a change to one must be matched in the
 * others.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Screen.h"

namespace chipsmith {

// A copy enters the camera list when it becomes active.
Camera::Camera(const Camera& o)
    : Component(o),
      orthographicSize(o.orthographicSize),
      minVisibleWidth(o.minVisibleWidth),
      backgroundColor(o.backgroundColor) {}

Camera::~Camera() {
    // graphics_ is null once the camera was removed or the registry was destroyed, so the engine
    // need not be asked here.
    if (graphics_) graphics_->Remove(this);
}

void Camera::OnEnable() { engine().graphics.Add(this); }

void Camera::OnDisable() {
    if (graphics_) graphics_->Remove(this);
}

// The drawing area, never empty, so a minimised window maps without dividing by zero.
Vec2 Camera::ScreenSize() const {
    const ScreenService& s = engine().screen();
    return {static_cast<float>(std::max(s.Width(), 1)), static_cast<float>(std::max(s.Height(), 1))};
}

float Camera::PixelsPerUnit() const {
    const Vec2 size = ScreenSize();
    // The smaller scale wins. At 800 by 600 with orthographicSize 5 the height gives 60; a
    // minVisibleWidth of 16 gives 50, so the view becomes 16 units wide and 12 high.
    const float byHeight = size.y / (2 * std::max(orthographicSize, 1e-6f));
    return minVisibleWidth > 0 ? std::min(byHeight, size.x / minVisibleWidth) : byHeight;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 size = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec3 eye = node().Position();
    return {(screen.x - size.x * 0.5f) / ppu + eye.x, (size.y * 0.5f - screen.y) / ppu + eye.y, eye.z + screen.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 size = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec3 eye = node().Position();
    return {(world.x - eye.x) * ppu + size.x * 0.5f, size.y * 0.5f - (world.y - eye.y) * ppu};
}

Aabb Camera::ViewBounds() const {
    Vec2 size = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec2 half{size.x * 0.5f / ppu, size.y * 0.5f / ppu};
    Vec2 eye = node().Position().XY();
    return {eye - half, eye + half};
}

Affine Camera::ViewMatrix() const {
    Vec2 size = ScreenSize();
    float ppu = PixelsPerUnit();
    Vec2 eye = node().Position().XY();
    Affine m;
    m.a = ppu;
    // Negative because world y grows upward and screen y downward, as in WorldToScreenPoint.
    m.d = -ppu;
    m.tx = size.x * 0.5f - eye.x * ppu;
    m.ty = size.y * 0.5f + eye.y * ppu;
    return m;
}

}  // namespace chipsmith
