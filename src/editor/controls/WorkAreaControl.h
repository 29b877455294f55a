#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

class Label;
class Workbench;
class Slider;
class WorkArea;

// The work-area panel: two sliders set the active chip editor's area width and height, each from
// the window's size (1) up to 20 times it, with the factor beside each. An area never shrinks
// below what it holds: a slider taken lower comes back to the least size that holds it. While
// shown, the sliders follow the area (another editor, a reopened chip).
class WorkAreaControl final : public Component {
public:
    CHIPSMITH_CLONEABLE(WorkAreaControl)

    Workbench* manager = nullptr;
    Slider* widthSlider = nullptr;  // factors of the area's smallest size
    Slider* heightSlider = nullptr;
    Label* widthValue = nullptr;
    Label* heightValue = nullptr;

    void Awake() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    WorkArea* Area() const;
    void Apply();
    void Show(const WorkArea& area);
};

}  // namespace chipsmith
