#pragma once

#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith {

// A polyline of constant or tapering width, round-jointed.
class LineRenderer final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(LineRenderer)

    // Whether the points are in world space rather than local to the node (the default).
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetWorldSpace(bool worldSpace) {
        useWorldSpace_ = worldSpace;
        PointsChanged();
    }

    // The points: world space when useWorldSpace, else local to the node.
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vec3> p) {
        positions_ = std::move(p);
        PointsChanged();
    }
    // For rewriting the points in place.
    std::vector<Vec3>& EditPositions() {
        PointsChanged();
        return positions_;
    }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidths(float start, float end);

    void Emit(DrawList& list) override;
    Retained Refresh(DrawItem* item, DrawList& list) override;
    bool ToldOfChanges() const override { return true; }
    bool WorldBounds(Aabb& out) const override;

protected:
    void OnTransformChanged() override {
        worldStale_ = true;
        Renderer::OnTransformChanged();
    }

private:
    void PointsChanged() {
        pointsStale_ = true;
        worldStale_ = true;
        BoundsChanged();
    }
    Aabb PaddedWorldBounds() const;
    // Brings the world points up to date; true when they had to be transformed again.
    bool UpdateWorldPoints();

    std::vector<Vec3> positions_;
    bool useWorldSpace_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    // The points' box in their own space, so that a line is culled without transforming them.
    mutable Aabb pointBounds_;
    mutable bool pointsStale_ = true;
    // The points in world space and the first one's depth, as last drawn: a line that did not
    // change is drawn without transforming its points again.
    std::vector<Vec2> worldPoints_;
    float worldZ_ = 0;
    bool worldStale_ = true;
};

}  // namespace chipsmith
