/*
 * Builds, combines, inverts and takes apart 2D transforms that carry a separate scale and offset
 * for z. The pair (a, b) is where the x axis lands and (c, d) where the y axis lands.
 */
#include "platform/math/Affine.h"

#include <cmath>
#include <numbers>

namespace chipsmith {

Affine Affine::TRS(Vec3 position, float rotationDegrees, Vec3 scale) {
    Affine m;
    float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // Quarter turns are the common case; keep them exact so positions do not drift.
    float q = rotationDegrees / 90.0f;
    if (q == std::round(q)) {
        // The second modulo brings negative turns into 0 to 3: -90 degrees gives -1, then 3, so
        // cosine 0 and sine -1.
        int k = ((static_cast<int>(std::round(q)) % 4) + 4) % 4;
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        cs = kCos[k];
        sn = kSin[k];
    }
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    m.sz = scale.z;
    return m;
}

// The right-hand transform acts first, so a parent's matrix goes on the left of its child's.
Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    m.sz = sz * o.sz;
    m.tz = sz * o.tz + tz;
    return m;
}

Affine Affine::Inverse() const {
    Affine m;
    float det = a * d - b * c;
    // Keeps the division finite for a collapsed matrix, which has no true inverse.
    if (det == 0) det = 1e-12f;
    float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // Uses the already inverted axes: scale 2 with offset 6 gives scale 0.5 and offset -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.sz = sz != 0 ? 1.0f / sz : 1.0f;
    m.tz = -tz * m.sz;
    return m;
}

float Affine::RotationDegrees() const {
    return std::atan2(b, a) * 180.0f / std::numbers::pi_v<float>;
}

Vec2 Affine::Scale2D() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    // Mirroring is always reported on y: a scale of (-1, 1) comes back as (1, -1), matched by a
    // half turn from RotationDegrees.
    if (a * d - b * c < 0) sy = -sy;
    return {sx, sy};
}

}  // namespace chipsmith
