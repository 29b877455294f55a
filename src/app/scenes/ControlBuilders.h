#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// The look the scenes give their toolkit controls, and the few calls that place one on a node of
// its own.
namespace scene_controls {

inline constexpr Color kPanel{0.08f, 0.08f, 0.1f, 0.92f};
inline constexpr Color kDialog{0.12f, 0.12f, 0.15f, 0.98f};
inline constexpr Color kButton{0.85f, 0.86f, 0.9f, 1};
inline constexpr Color kConfirm{0.35f, 0.75f, 0.45f, 1};
inline constexpr Color kDanger{0.85f, 0.35f, 0.35f, 1};
inline constexpr Color kTrack{0.3f, 0.31f, 0.35f, 1};  // sliders and toggles
inline constexpr Color kRefusal{1, 0.58f, 0.52f, 1};   // the text that says why something was refused
inline constexpr float kAboveChipBar = 72;  // the chip bar's height and a gap
inline constexpr float kRow = 44;                      // a control's height: a finger's width and some

// A control on a new child of `parent`, anchored and pivoted at the same point.
template <typename T>
T* AddControl(Node& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* control = parent.AddChild(name)->AddComponent<T>();
    control->anchor = control->pivot = anchor;
    control->position = position;
    control->size = size;
    return control;
}

// A button on a node named after its text.
Button* AddButton(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size,
                  Color colour = kButton);
// A label on a node named after its text.
Label* AddLabel(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size);
Label* AddLabel(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size, float fontSize);

// Gives the control's text the translation key `id`.
void AddTextKey(UIElement& control, const std::string& id);
// Gives the control the tooltip `text`, translated under the key `id`.
void AddTooltip(UIElement& control, const std::string& id, const std::string& text);

}  // namespace scene_controls
}  // namespace chipsmith
