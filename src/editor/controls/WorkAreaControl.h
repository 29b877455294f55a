#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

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

    Linked<Workbench*> workbench{this};
    Linked<Slider*> widthSlider{this};  // factors of the area's smallest size
    Linked<Slider*> heightSlider{this};
    Linked<Label*> widthValue{this};
    Linked<Label*> heightValue{this};

    void Awake() override;
    void Update() override;

private:
    WorkArea* Area() const;
    void Apply();
    void Show(const WorkArea& area);
};

}  // namespace chipsmith
