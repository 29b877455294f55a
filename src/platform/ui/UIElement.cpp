/*
 * Places elements on the screen and ties them to the UI system. Enabling registers an element and
 * disabling removes it. Rectangle and sorting order are worked out from the ancestors at each
 * call, so moving a parent needs no update of its children.
 */
#include "platform/ui/UIElement.h"

#include <algorithm>

#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Screen.h"

namespace chipsmith {

// A copy starts unregistered; it registers itself when it is enabled.
UIElement::UIElement(const UIElement& o)
    : Component(o),
      anchor(o.anchor),
      pivot(o.pivot),
      position(o.position),
      size(o.size),
      worldSpace(o.worldSpace),
      raycastTarget(o.raycastTarget),
      backgroundColor(o.backgroundColor),
      sortingOrder(o.sortingOrder),
      tooltip(o.tooltip),
      material(o.material) {}

UIElement::~UIElement() {
    // A negative index means the element is not registered and there is nothing to remove.
    if (listIndex_ >= 0) engine().ui.Remove(this);
}

UIElement* UIElement::ParentElement() const {
    // Nodes without an element are skipped, so plain grouping nodes do not affect the layout.
    for (const Node* n = node().Parent(); n; n = n->Parent())
        if (auto* e = n->GetComponent<UIElement>()) return e;
    return nullptr;
}

Rect UIElement::ScreenRect() const {
    // Outermost element first, so nesting costs a loop rather than a recursion.
    std::vector<const UIElement*> chain;
    for (const UIElement* e = this; e; e = e->ParentElement()) chain.push_back(e);

    const ScreenService& screen = engine().screen();
    Rect parent{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UIElement& e = **it;
        Vec2 anchorPoint{parent.x + e.anchor.x * parent.width, parent.y + e.anchor.y * parent.height};
        // The camera point replaces the anchor point; without a main camera the ordinary anchor
        // still applies.
        if (e.worldSpace) {
            if (const Camera* cam = engine().graphics.MainCamera()) anchorPoint = cam->WorldToScreenPoint(e.node().Position());
        }
        // On an 800 by 600 screen, a 160 by 40 element with anchor and pivot 0.5 and no offset
        // lands at x 400 - 80 = 320, y 300 - 20 = 280.
        parent = Rect{anchorPoint.x + e.position.x - e.pivot.x * e.size.x,
                      anchorPoint.y + e.position.y - e.pivot.y * e.size.y, e.size.x, e.size.y};
    }
    return parent;
}

bool UIElement::Visible() const { return listIndex_ >= 0 && node().ActiveInHierarchy(); }

int UIElement::EffectiveSortingOrder() const {
    int order = sortingOrder;
    // Own order 2 under a parent of 5 gives 5; own order 7 stays 7.
    for (const UIElement* e = ParentElement(); e; e = e->ParentElement()) order = std::max(order, e->sortingOrder);
    return order;
}

void UIElement::OnEnable() { engine().ui.Add(this); }

void UIElement::OnDisable() { engine().ui.Remove(this); }

}  // namespace chipsmith
