#pragma once

#include "platform/math/Vector.h"

namespace chipsmith {

class MathUtility {
public:
    // The point of segment a-b nearest to p; a when the segment has no length.
    static Vec2 ClosestPointOnLineSegment(Vec2 a, Vec2 b, Vec2 p);
    // An angle in degrees brought into [0, 360), so that four quarter turns give back the very
    // same angle.
    static float NormalisedRotation(float degrees);
};

}  // namespace chipsmith
