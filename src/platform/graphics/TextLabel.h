#pragma once

#include <string>

#include "platform/graphics/Renderer.h"
#include "platform/math/Vector.h"

namespace chipsmith {

enum class TextAlign { Center, Left, Right };

// Text drawn in the world, centred on its node. Font size is in points; one point is
// kWorldUnitsPerPoint world units, so a label of font size 2.5 is about a quarter unit tall.
class TextLabel final : public Renderer {
public:
    CHIPSMITH_CLONEABLE(TextLabel)
    static constexpr float kWorldUnitsPerPoint = 0.1f;

    TextLabel() = default;
    TextLabel(const TextLabel& o);

    // Set to another value, each tells the graphics to draw the label again.
    Look<std::string> text{this, {}};
    Look<float> fontSize{this, 2.5f};
    Look<Color> color{this, Color::Black()};
    Look<TextAlign> align{this, TextAlign::Center};
    Look<bool> bold{this, false};

    // The size the text needs, in the node's local units, from the back-end's text metrics.
    Vec2 PreferredSize() const;
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }

    void Emit(DrawList& list) override;
    Retained Refresh(DrawItem* item, DrawList& list) override;
    bool ToldOfChanges() const override { return true; }
    // A full text size to every side of the node: it covers any alignment.
    bool WorldBounds(Aabb& out) const override;
    bool LooksShapeItsBox() const override { return true; }

private:
    // Whether the text, drawn at the node, may show in the list's view.
    bool InView(const DrawList& list) const;

    // The last measurement and what it was of: shaping text costs more than a frame can spare.
    mutable std::string measuredText_;
    mutable float measuredFontSize_ = -1;
    mutable bool measuredBold_ = false;
    mutable Vec2 measured_;
};

}  // namespace chipsmith
