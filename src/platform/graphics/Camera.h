#pragma once

#include "platform/math/Affine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class Graphics;

// An orthographic camera looking along +z at the x-y plane; the node's rotation is not used.
// Screen coordinates are pixels with the origin at the top-left of the drawing area.
class Camera final : public Component {
public:
    CHIPSMITH_CLONEABLE(Camera)
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    float orthographicSize = 5;  // half the view's height in world units
    // World width the view always shows: a window narrower than orthographicSize allows zooms
    // out instead of cutting the sides (0: the height alone decides).
    float minVisibleWidth = 0;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float PixelsPerUnit() const;
    Aabb ViewBounds() const;
    // World to screen pixels, as a matrix for the painter.
    Affine ViewMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    Vec2 ScreenSize() const;
    Graphics* graphics_ = nullptr;  // the registry holding this camera, while active
};

}  // namespace chipsmith
