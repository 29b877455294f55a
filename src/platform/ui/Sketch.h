#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

// A drawing area of the interface: lines, filled rectangles and texts in its own pixels (origin
// top left), painted in order over its background. Whoever fills it sets `shapes` and counts
// `revision` up, so that a back-end repaints only then. Presses and drags on it are reported in
// its pixels.
class Sketch final : public UIElement {
public:
    CHIPSMITH_CLONEABLE(Sketch)

    struct Shape {
        enum class Kind : uint8_t { Line, Rect, Text };
        Kind kind = Kind::Line;
        Vec2 from;  // a line's ends, a rectangle's corners, a text's top left
        Vec2 to;
        Color color = Color::White();
        std::string text;
    };

    std::vector<Shape> shapes;
    uint64_t revision = 0;
    float fontSize = 12;

    Event<Vec2> onPress;
    Event<Vec2> onDrag;

    void Press(Vec2 local) { onPress.Invoke(local); }
    void Drag(Vec2 local) { onDrag.Invoke(local); }
    // Headless routing: screen points made local.
    void PointerDown(Vec2 p) override { Press(Local(p)); }
    void PointerDrag(Vec2 p) override { Drag(Local(p)); }

private:
    Vec2 Local(Vec2 screen) const {
        const Rect r = ScreenRect();
        return {screen.x - r.x, screen.y - r.y};
    }
};

}  // namespace chipsmith
