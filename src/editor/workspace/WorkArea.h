#pragma once

#include <optional>

#include "platform/math/Vector.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class ChipInteraction;
class ChipInterfaceEditor;
class ComponentEditBounds;
class Node;
class PinAndWireInteraction;

// The size of a chip editor's work area: the placement rectangle (the chip container's scale),
// its frame, and the two bars on its left and right edges with the signals on them. The area
// grows and shrinks about its centre; the bars and their signals move with its edges, and the
// wires follow their pins. The pointers name parts of the same editor.
class WorkArea final : public Component {
public:
    CHIPSMITH_CLONEABLE(WorkArea)

    static constexpr float kMaxFactor = 20;
    // Room kept between the content and the edges when the area is fitted to it.
    static constexpr float kContentMargin = 0.5f;

    // 1x: the area that fills the window at the starting view.
    Vec2 baseSize{13, 7.4f};
    float barWidth = 0.7f;

    Linked<Node*> container{this};
    Linked<ComponentEditBounds*> frame{this};
    Linked<ChipInterfaceEditor*> inputBar{this};
    Linked<ChipInterfaceEditor*> outputBar{this};
    Linked<ChipInteraction*> chips{this};
    Linked<PinAndWireInteraction*> wires{this};

    Vec2 Size() const;
    Vec2 Centre() const;
    // The area and its bars.
    Aabb BoundsWithBars() const;
    // Every chip, signal and wire bend of the area, or nullopt when it holds none.
    std::optional<Aabb> ContentBounds() const;
    // The smallest size that keeps the content inside (with the margin), within the limits.
    Vec2 MinimumSize() const;
    // Sets the size, kept within baseSize and kMaxFactor times it and never smaller than
    // MinimumSize; returns the size it took.
    Vec2 SetSize(Vec2 wanted);


private:
    Vec2 Clamp(Vec2 size, Vec2 least) const;
    void PlaceBar(ChipInterfaceEditor& bar, float side, Vec2 size, Vec2 centre);
};

}  // namespace chipsmith
