/*
 * Creates the scenes' buttons and labels through AddControl and attaches translation keys and
 * tooltips to controls that already exist.
 */
#include "app/scenes/ControlBuilders.h"

#include "editor/localisation/Text.h"
#include "editor/localisation/TooltipText.h"

namespace chipsmith::scene_controls {

Button* AddButton(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size, Color colour) {
    // The text serves as the node's name and as the caption; a caller that wants them to differ
    // sets the caption afterwards.
    auto* button = AddControl<Button>(parent, text, anchor, position, size);
    button->text = text;
    button->backgroundColor = colour;
    return button;
}

Label* AddLabel(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* label = AddControl<Label>(parent, text, anchor, position, size);
    label->text = text;
    return label;
}

Label* AddLabel(Node& parent, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size, float fontSize) {
    auto* label = AddLabel(parent, text, anchor, position, size);
    label->fontSize = fontSize;
    return label;
}

void AddTextKey(UIElement& control, const std::string& id) { control.node().AddComponent<Text>()->id = id; }

// The given text is in place at once; the TooltipText component carries the key for its
// translation. Each call adds another component, so call it once for a control.
void AddTooltip(UIElement& control, const std::string& id, const std::string& text) {
    control.tooltip = text;
    control.node().AddComponent<TooltipText>()->id = id;
}

}  // namespace chipsmith::scene_controls
