/*
 * Shows the active editor's work area as two factors of its base size and lets two sliders change
 * them. A moved slider runs Apply, which resizes the area and then shows the size it really took.
 * Update shows the size again each frame, so the area holds the truth and the sliders follow it.
 */
#include "editor/controls/WorkAreaControl.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/WorkArea.h"
#include "editor/workspace/Workbench.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

// "2.5×": one decimal, none when whole.
std::string Factor(float f) {
    char text[16];
    // Rounded before the test for a whole number: 2.46 becomes 2.5 and keeps its decimal, while
    // 2.96 becomes 3 and prints without one.
    const float rounded = std::round(f * 10) / 10;
    if (rounded == std::round(rounded))
        std::snprintf(text, sizeof text, "%.0f\u00d7", static_cast<double>(rounded));
    else
        std::snprintf(text, sizeof text, "%.1f\u00d7", static_cast<double>(rounded));
    return text;
}

}  // namespace

void WorkAreaControl::Awake() {
    for (Slider* slider : {widthSlider, heightSlider})
        if (slider) slider->onValueChanged.Add(this, [this](float) { Apply(); });
}

WorkArea* WorkAreaControl::Area() const {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    return editor ? editor->workArea.get() : nullptr;
}

void WorkAreaControl::Apply() {
    WorkArea* area = Area();
    if (!area || !widthSlider || !heightSlider) return;
    // Both sides are set from both sliders, whichever moved. Show then reads the size back, since
    // the area may not have taken the one asked for.
    area->SetSize({area->baseSize.x * widthSlider->value(), area->baseSize.y * heightSlider->value()});
    Show(*area);
}

void WorkAreaControl::Show(const WorkArea& area) {
    const Vec2 size = area.Size();
    const Vec2 factor{size.x / area.baseSize.x, size.y / area.baseSize.y};
    // Set without notifying, because a notification would run Apply and resize the area from a
    // display update.
    if (widthSlider && widthSlider->value() != factor.x) widthSlider->SetValueWithoutNotify(factor.x);
    if (heightSlider && heightSlider->value() != factor.y) heightSlider->SetValueWithoutNotify(factor.y);
    for (auto [label, f] : {std::pair{widthValue, factor.x}, std::pair{heightValue, factor.y}})
        if (label)
            if (std::string text = Factor(f); label->text != text) label->text = std::move(text);
}

void WorkAreaControl::Update() {
    if (const WorkArea* area = Area()) Show(*area);
}

}  // namespace chipsmith
