#pragma once

#include <memory>

#include "platform/graphics/Material.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class DrawList;
struct DrawItem;
class Graphics;

// What became of the item a renderer put in the last frame's list, when brought up to date.
enum class Retained {
    Same,     // it shows just as it did
    Updated,  // rewritten in place
    Rebuild,  // it comes, goes or takes another place in the painting order: the list is rebuilt
};

// Base of everything the frame draws from the scene. Shares its material with the renderers
// copied from the same template until material() gives it one of its own.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);
    ~Renderer() override;

    // This renderer's own material (made on first use from the shared one).
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    bool visible = true;
    int sortingOrder = 0;  // among items at equal depth, higher draws on top

    void OnEnable() override;
    void OnDisable() override;

    virtual void Emit(DrawList& list) = 0;
    // Brings `item`, what Emit put in `list` in the last frame (null: nothing), up to date in
    // place, for a frame with the same view in which this renderer's world box, when it has one,
    // is in view. A kind that cannot says Rebuild.
    virtual Retained Refresh(DrawItem* item, DrawList& list);
    // Whether every change of what this kind draws, but for the material, the sorting order and
    // the visible flag, reaches BoundsChanged (or the node's transform): then an item whose box
    // and those three are unchanged is the same without a visit.
    virtual bool ToldOfChanges() const { return false; }
    // The world box Emit may draw in, for culling without a visit; false when this kind cannot
    // say in advance, which makes it be visited every frame.
    virtual bool WorldBounds(Aabb& out) const;

protected:
    // What WorldBounds gives changed (the node's world transform is followed by itself).
    void BoundsChanged();
    void OnTransformChanged() override { BoundsChanged(); }

private:
    friend class Graphics;
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = true;
    Graphics* graphics_ = nullptr;  // the registry holding this renderer, while active
    int listIndex_ = -1;
};

}  // namespace chipsmith
