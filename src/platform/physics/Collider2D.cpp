/*
 * Ties a collider's life to the physics index: enabling adds it, disabling or destroying removes
 * it, and a move or a new shape only queues it until its bounds are read or the index syncs.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Physics2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

// A copy starts outside any index; it enters one when it becomes active.
Collider2D::Collider2D(const Collider2D& o) : Component(o), bounds_(o.bounds_) {}

Collider2D::~Collider2D() {
    if (physics_) physics_->Remove(this);
}

Aabb Collider2D::Bounds() const {
    EnsureCurrent();
    return bounds_;
}

float Collider2D::Depth() const { return node().WorldMatrix().tz; }

void Collider2D::Awake() { WatchTransform(); }

void Collider2D::OnEnable() { engine().physics.Add(this); }

void Collider2D::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Collider2D::OnTransformChanged() { ShapeChanged(); }

void Collider2D::ShapeChanged() {
    if (physics_) physics_->Queue(this);
}

void Collider2D::EnsureCurrent() const {
    // This syncs through the index, so a collider outside one keeps its last bounds.
    if (queued_ && physics_) physics_->Sync();
}

}  // namespace chipsmith
