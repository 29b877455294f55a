#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith {

class Camera;

class Node;

// Layers are 0..31; a mask has bit n set for layer n.
struct LayerMask {
    uint32_t bits = ~0u;
    static LayerMask All() { return {~0u}; }
    static LayerMask Of(int layer) { return {1u << layer}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

// Queries over the active colliders. A uniform grid keeps every query local: cost follows
// what lies near the query, not how many colliders exist.
class Physics2D {
public:
    explicit Physics2D(float cellSize = 2.0f);
    // Colliders outliving the index are let go, so their later removal touches nothing.
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The collider nearest the viewer (smallest z, not before `fromZ`) that contains the point:
    // a ray cast along +z.
    Collider2D* Raycast(Vec2 point, LayerMask mask, float fromZ = -100.0f);
    // The ray from an orthographic camera through a screen point, as a touch casts it: along +z,
    // without a length limit either way, since the view shows every depth.
    Collider2D* RaycastFromScreen(const Camera& camera, Vec2 screenPoint, LayerMask mask);
    // Every collider that contains the point, nearest the viewer first.
    std::vector<Collider2D*> RaycastAll(Vec2 point, LayerMask mask, float fromZ = -100.0f);
    // The first collider (nearest the viewer) overlapping a circle.
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask);
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask);
    // Every collider overlapping an axis-aligned box, in the order they were added to the index.
    std::vector<Collider2D*> OverlapBox(Vec2 center, Vec2 size, LayerMask mask);

    size_t ColliderCount() const { return count_; }

private:
    friend class Collider2D;
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Queue(Collider2D* c);
    void Sync();
    void Rebin(Collider2D* c, const Aabb& bounds);
    // The grid cells a box covers; false when they are too many (or the box is not finite).
    bool CellRange(const Aabb& box, int& x0, int& y0, int& x1, int& y1) const;
    void Insert(Collider2D* c);
    void Erase(Collider2D* c);
    void NextStamp();
    template <typename F>
    void Visit(const Aabb& area, F&& visit);
    static int64_t Key(int x, int y) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(y); }

    float cellSize_;
    std::unordered_map<int64_t, std::vector<Collider2D*>> cells_;
    std::vector<Collider2D*> large_;
    std::vector<Collider2D*> queue_;
    uint32_t stamp_ = 0;
    size_t count_ = 0;
    uint64_t order_ = 0;
};

}  // namespace chipsmith
