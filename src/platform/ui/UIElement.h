#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace chipsmith {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin top-left
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

// A control of the interface toolkit. Its rectangle is placed in its parent element's rectangle
// (the screen for a top element): `anchor` is a point of the parent (0..1 each way, origin
// top-left), `pivot` the matching point of this element, `position` a pixel offset. A world-space
// element anchors at its node's world position seen through the main camera instead.
// Visible while its node is active in the hierarchy. Among overlapping elements the one of the
// higher sorting order lies on top (a child takes its parent's order unless its own is higher),
// then the one enabled later.
class UIElement : public Component {
public:
    UIElement() = default;
    UIElement(const UIElement& o);
    ~UIElement() override;

    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{160, 40};
    bool worldSpace = false;
    bool raycastTarget = true;  // counts for the pointer-over-interface test
    Color backgroundColor = Color::Clear();
    int sortingOrder = 0;       // higher lies on top
    // Shown by the back-end while the pointer rests on the element; empty: none.
    std::string tooltip;
    // An effect the painter draws over the background, below the element's text; shared with
    // whatever animates it (the fill effect of FillAnimation). Null: none.
    std::shared_ptr<Material> material;

    // Raised by the headless routing when the pointer enters or leaves the element (the topmost
    // element under the pointer is the one it is over).
    Event<> onPointerEnter;
    Event<> onPointerExit;

    Rect ScreenRect() const;
    bool Visible() const;
    // The sorting order it is drawn and hit with: the highest along its chain of UI ancestors.
    int EffectiveSortingOrder() const;
    // The nearest ancestor node's element, or null for a top element.
    UIElement* ParentElement() const;

    void OnEnable() override;
    void OnDisable() override;

    // Pointer routing of the headless back-end (the Qt back-end uses real widgets).
    virtual void PointerDown(Vec2) {}
    virtual void PointerUp(Vec2, bool /*over*/) {}
    virtual void PointerDrag(Vec2) {}

private:
    friend class UISystem;
    int listIndex_ = -1;
};

}  // namespace chipsmith
