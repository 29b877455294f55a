/*
 * Measures what lies in the work area, derives the least size that holds it, and applies a
 * requested size within those limits. SetSize drives the rest: it clamps the request against
 * MinimumSize, scales the container, then moves the bars with their signals and has the frame
 * rebuild its matrices. The container's scale is the only record of the current size, so the
 * measuring methods read it afresh and nothing has to be kept in step with it.
 */
#include "editor/workspace/WorkArea.h"

#include <algorithm>
#include <cmath>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ComponentEditBounds.h"
#include "platform/scene/Node.h"

namespace chipsmith {

namespace {

void Grow(std::optional<Aabb>& box, Vec2 p) {
    if (!box) {
        box = Aabb{p, p};
        return;
    }
    box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y)};
    box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y)};
}

}  // namespace

Vec2 WorkArea::Size() const {
    // Without a container the area counts as baseSize centred on the origin; a mirrored (negative)
    // scale still gives a positive size.
    if (!container) return baseSize;
    const Vec3 s = container->LocalScale();
    return {std::abs(s.x), std::abs(s.y)};
}

Vec2 WorkArea::Centre() const { return container ? container->Position().XY() : Vec2{}; }

Aabb WorkArea::BoundsWithBars() const {
    // The bars add to the width only: 13 by 7.4 with bars of 0.7 gives 14.4 by 7.4.
    const Vec2 half = Size() * 0.5f + Vec2{barWidth, 0};
    const Vec2 c = Centre();
    return {c - half, c + half};
}

std::optional<Aabb> WorkArea::ContentBounds() const {
    std::optional<Aabb> box;
    if (chips)
        for (const Chip* chip : chips->allChips) {
            if (!chip || !chip->bounds) continue;
            const Aabb b = chip->bounds->Bounds();
            // The pins stand out of the body by their radius.
            Grow(box, b.min - Vec2{Pin::radius, Pin::radius});
            Grow(box, b.max + Vec2{Pin::radius, Pin::radius});
        }
    // Signals count by their position alone, without the pin radius added for chips.
    for (const ChipInterfaceEditor* bar : {inputBar, outputBar}) {
        if (!bar) continue;
        for (const auto* list : {&bar->signals, &bar->createdPins})
            for (const ChipSignal* s : *list)
                if (s) Grow(box, s->node().Position().XY());
    }
    if (wires)
        for (const Wire* wire : wires->allWires)
            if (wire)
                for (Vec2 p : wire->anchorPoints) Grow(box, p);
    return box;
}

Vec2 WorkArea::MinimumSize() const {
    const std::optional<Aabb> content = ContentBounds();
    if (!content) return baseSize;
    const Vec2 c = Centre();
    // Signals lie on the edges themselves, which move with the size: only their heights count
    // there, and the chips and bends decide the width.
    float halfWidth = 0;
    if (chips)
        for (const Chip* chip : chips->allChips)
            if (chip && chip->bounds) {
                const Aabb b = chip->bounds->Bounds();
                halfWidth = std::max({halfWidth, std::abs(b.min.x - c.x), std::abs(b.max.x - c.x)});
            }
    // The first and last anchor points are the wire's ends, so only the bends between them count;
    // a straight wire of two points adds nothing to the width.
    if (wires)
        for (const Wire* wire : wires->allWires)
            if (wire && wire->anchorPoints.size() > 2)
                for (size_t i = 1; i + 1 < wire->anchorPoints.size(); ++i)
                    halfWidth = std::max(halfWidth, std::abs(wire->anchorPoints[i].x - c.x));
    // The area grows about its centre, so the farther side decides for both: content reaching 8 to
    // the right and 3 to the left needs a width of 2 * (8 + 0.5) = 17.
    const float halfHeight = std::max(std::abs(content->min.y - c.y), std::abs(content->max.y - c.y));
    return {2 * (halfWidth + kContentMargin), 2 * (halfHeight + kContentMargin)};
}

// The upper limit is applied last. With a base width of 13, a request of 10 against a least width
// of 17 gives 17, and a request of 300 gives 260.
Vec2 WorkArea::Clamp(Vec2 size, Vec2 least) const {
    const Vec2 most = baseSize * kMaxFactor;
    return {std::clamp(std::max(size.x, least.x), baseSize.x, most.x),
            std::clamp(std::max(size.y, least.y), baseSize.y, most.y)};
}

Vec2 WorkArea::SetSize(Vec2 wanted) {
    if (!container) return baseSize;
    const Vec2 size = Clamp(wanted, MinimumSize());
    if (size == Size()) return size;
    const Vec3 s = container->LocalScale();
    container->SetLocalScale({size.x, size.y, s.z});
    const Vec2 centre = Centre();
    if (inputBar) PlaceBar(*inputBar, -1, size, centre);
    if (outputBar) PlaceBar(*outputBar, 1, size, centre);
    // Comes after the new scale is set, because the frame computes its bars from node scales and
    // keeps them until told again.
    if (frame) frame->CreateMatrices();
    return size;
}

void WorkArea::PlaceBar(ChipInterfaceEditor& bar, float side, Vec2 size, Vec2 centre) {
    Node& node = bar.node();
    const float oldHeight = std::abs(node.LocalScale().y);
    // The bar's children (its popup, its preview signals) keep their own shapes.
    std::vector<Vec3> childPositions;
    // World positions are taken before the bar moves and scales, since both would carry the
    // children along.
    for (const auto& child : node.Children()) childPositions.push_back(child->Position());
    const Vec3 p = node.Position();
    // The bar lies outside the area with its inner side on the edge: a width of 13 and a bar of
    // 0.7 put its centre 6.85 from the middle.
    node.SetPosition({centre.x + side * (size.x / 2 + barWidth / 2), p.y, p.z});
    node.SetLocalScale({node.LocalScale().x, size.y, node.LocalScale().z});
    // Undoes the parent's stretch in the children: a bar going from 7.4 to 14.8 halves their local
    // height, which leaves their height on screen unchanged.
    const float ratio = size.y > 0 ? oldHeight / size.y : 1;
    size_t i = 0;
    for (const auto& child : node.Children()) {
        const Vec3 cs = child->LocalScale();
        child->SetLocalScale({cs.x, cs.y * ratio, cs.z});
        child->SetPosition(childPositions[i++]);
    }
    // Signals follow the edge in x and keep their height, so resizing does not reorder them.
    const float edge = centre.x + side * size.x / 2;
    for (const auto* list : {&bar.signals, &bar.createdPins})
        for (ChipSignal* s : *list) {
            if (!s) continue;
            const Vec3 at = s->node().Position();
            s->node().SetPosition({edge, at.y, at.z});
        }
}

}  // namespace chipsmith
