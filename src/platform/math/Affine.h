#pragma once

#include "platform/math/Vector.h"

namespace chipsmith {

// A transform of the x-y plane (rotation about the viewing axis, scale, translation)
// with an independent depth: the only transforms a 2D workspace needs.
struct Affine {
    // Columns of the 2x2 part, then translation; z is scaled by sz and offset by tz.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0, tz = 0, sz = 1;

    static Affine TRS(Vec3 position, float rotationDegrees, Vec3 scale);

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vec3 Translation() const { return {tx, ty, tz}; }
    bool operator==(const Affine&) const = default;

    Affine operator*(const Affine& o) const;  // this applied after o
    Affine Inverse() const;

    // Rotation in degrees of the x axis under this transform.
    float RotationDegrees() const;
    Vec2 Scale2D() const;
};

}  // namespace chipsmith
