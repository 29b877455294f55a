/*
 * Stateless geometry helpers: a projection of a point onto a segment, held within its ends, and an
 * angle wrap.
 */
#include "editor/tools/MathUtility.h"

#include <algorithm>
#include <cmath>

namespace chipsmith {

Vec2 MathUtility::ClosestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 d = b - a;
    float lengthSquared = d.x * d.x + d.y * d.y;
    if (lengthSquared == 0) return a;
    float t = (p - a).Dot(d) / lengthSquared;
    t = t < 0 ? 0 : std::min(t, 1.0f);
    return a + d * t;
}

float MathUtility::NormalisedRotation(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    return r;
}

}  // namespace chipsmith
