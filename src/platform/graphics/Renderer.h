#pragma once

#include <memory>
#include <utility>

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

class Renderer;

// A look of a renderer that others set (its visible flag, its sorting order): a different value
// tells the graphics to draw the renderer again, so a frame need not read it. Reads as the value.
template <typename T>
class Look {
public:
    Look(Renderer* owner, T value) : owner_(owner), value_(value) {}
    Look(const Look&) = delete;
    Look& operator=(const Look& o) { return *this = o.value_; }
    Look& operator=(T value);
    operator const T&() const { return value_; }  // NOLINT: implicit on purpose, it stands for the value
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    friend bool operator==(const Look& a, const T& b) { return a.value_ == b; }

private:
    Renderer* owner_;  // the renderer this field is a member of
    T value_;
};

// Base of everything the frame draws from the scene. Shares its material with the renderers
// copied from the same template until material() gives it one of its own.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& o);
    ~Renderer() override;

    // This renderer's own material (made on first use from the shared one), to change: the
    // renderer is drawn again.
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // Its shared material was changed in place by its holder: the renderer is drawn again.
    void MaterialChanged() { LooksChanged(); }

    Look<bool> visible{this, true};
    Look<int> sortingOrder{this, 0};  // among items at equal depth, higher draws on top

    void OnEnable() override;
    void OnDisable() override;

    virtual void Emit(DrawList& list) = 0;
    // Brings `item`, what Emit put in `list` in the last frame (null: nothing), up to date in
    // place, for a frame with the same view in which this renderer's world box, when it has one,
    // is in view. A kind that cannot says Rebuild.
    virtual Retained Refresh(DrawItem* item, DrawList& list);
    // Whether every change of what this kind draws reaches BoundsChanged (or the node's
    // transform) or LooksChanged: then an item is the same without a visit until one is called.
    virtual bool ToldOfChanges() const { return false; }
    // The world box Emit may draw in, for culling without a visit; false when this kind cannot
    // say in advance, which makes it be visited every frame.
    virtual bool WorldBounds(Aabb& out) const;
    // Whether a change of its looks may change that box too (a label's text and size do).
    virtual bool LooksShapeItsBox() const { return false; }

protected:
    // What WorldBounds gives changed (the node's world transform is followed by itself).
    void BoundsChanged();
    void OnTransformChanged() override { BoundsChanged(); }

    // What it draws looks different at the same box (material, visible flag, sorting order).
    void LooksChanged();

private:
    friend class Graphics;
    template <typename T>
    friend class Look;
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
    bool ownsMaterial_ = true;
    Graphics* graphics_ = nullptr;  // the registry holding this renderer, while active
    int listIndex_ = -1;
};

template <typename T>
Look<T>& Look<T>::operator=(T value) {
    if (!(value == value_)) {
        value_ = std::move(value);
        owner_->LooksChanged();
    }
    return *this;
}

}  // namespace chipsmith
