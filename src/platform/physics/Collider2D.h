#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace chipsmith {

struct Aabb {
    Vec2 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
};

class Physics2D;

// A 2D hit area on its node's layer. Active colliders live in the physics index; the index
// follows the node when it (or an ancestor) moves. A moved collider refreshes its world shape
// lazily, at the next query (or the next call of one of its own tests).
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    ~Collider2D() override;

    // World-space bounds of the current shape.
    Aabb Bounds() const;
    float Depth() const;  // world z of the node

    virtual bool ContainsPoint(Vec2 worldPoint) const = 0;
    virtual bool OverlapsCircle(Vec2 center, float radius) const = 0;
    virtual bool OverlapsBox(const Aabb& box) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void Awake() override;

protected:
    // Recomputes the world-space shape; returns the world bounds.
    virtual Aabb RefreshShape() = 0;
    // Tells the index that the shape changed (size, points, radius).
    void ShapeChanged();
    // Brings a moved collider's world shape up to date before one of its own tests reads it.
    void EnsureCurrent() const;

private:
    friend class Physics2D;
    Aabb bounds_;
    Physics2D* physics_ = nullptr;  // the index holding this collider, while active
    bool indexed_ = false;
    bool queued_ = false;
    int queueSlot_ = -1;
    // Grid cells this collider occupies (or a flag for the large list), kept by Physics2D.
    int cellMinX_ = 0, cellMinY_ = 0, cellMaxX_ = -1, cellMaxY_ = -1;
    bool large_ = false;
    uint32_t queryStamp_ = 0;
    uint64_t sequence_ = 0;  // order of entry into the index
};

class BoxCollider2D final : public Collider2D {
public:
    CHIPSMITH_CLONEABLE(BoxCollider2D)

    Vec2 Size() const { return size_; }
    Vec2 Offset() const { return offset_; }
    void SetSize(Vec2 size);
    void SetOffset(Vec2 offset);

    bool ContainsPoint(Vec2 worldPoint) const override;
    bool OverlapsCircle(Vec2 center, float radius) const override;
    bool OverlapsBox(const Aabb& box) const override;
    // The four corners in world space, counter-clockwise from bottom-left.
    const Vec2* Corners() const { return corners_; }

protected:
    Aabb RefreshShape() override;

private:
    Vec2 size_{1, 1};
    Vec2 offset_;
    Vec2 corners_[4];
    // World shape as a centre and two half-edge vectors (a parallelogram under any 2D matrix).
    Vec2 center_;
    Vec2 halfX_, halfY_;
};

class EdgeCollider2D final : public Collider2D {
public:
    CHIPSMITH_CLONEABLE(EdgeCollider2D)

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> localPoints);
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);

    bool ContainsPoint(Vec2 worldPoint) const override;
    bool OverlapsCircle(Vec2 center, float radius) const override;
    bool OverlapsBox(const Aabb& box) const override;

protected:
    Aabb RefreshShape() override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    std::vector<Vec2> world_;
    float worldRadius_ = 0;
    float edgeRadius_ = 0;
};

}  // namespace chipsmith
