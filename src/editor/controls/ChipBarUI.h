#pragma once

#include <string>
#include <vector>

#include "editor/controls/ChipPinsTooltip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Button;
class Chip;
class CreateMenu;
class CustomButton;
class Workbench;
class Node;
class ScrollView;
class Slider;
class UIElement;

// The bar of chip buttons: the built-in chips first, then every chip the workbench packages or
// loads. Pressing a button (pointer down, not release) asks the workbench to spawn that chip.
// A button's tooltip names its chip's pins. A chip deleted from the project loses its button.
// While the buttons overflow, the wheel over the bar scrolls them, and so does a drag that starts
// on the bar and goes further than `dragThreshold`; such a drag cancels the chip its press
// spawned.
//
// The toolkit has no layout groups, so the bar lays its buttons out itself: side by side in
// order inside `scrollView`, shifted by the scroll bar when they overflow.
class ChipBarUI : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipBarUI)

    void Awake() override;
    void LateUpdate() override;

    Linked<UIElement*> bar{this};
    Linked<Node*> buttonHolder{this};
    Linked<CustomButton*> buttonTemplate{this};
    float buttonWidthPadding = 10;
    Linked<Workbench*> workbench{this};
    // Its list of names the project has follows the buttons.
    Linked<CreateMenu*> createMenu{this};
    std::vector<std::string> hideList;
    // The horizontal scroll bar: shown while the buttons overflow, its value (0..1) scrolls them.
    Linked<Slider*> horizontalScroll{this};
    Linked<ScrollView*> scrollView{this};
    float buttonSpacing = 4;  // pixels between neighbouring buttons
    float liftWhenScrolling = 16;
    float dragThreshold = 10;  // pixels
    float wheelStep = 60;      // pixels per notch
    PinCaptions tooltipCaptions;  // of the buttons' tooltips
    // New captions, for the buttons there are and those to come (a change of language).
    void SetTooltipCaptions(PinCaptions captions);

    // A chip whose name has a button already takes that button over.
    void AddChipButton(Chip* chip);
    // Takes away the buttons of a deleted chip, and its name from the create menu's list.
    void RemoveChipButton(const std::string& chipName);
    // Places the buttons side by side and shows the scroll bar while they overflow.
    void ForceLayout();

private:
    void ScrollWithPointer();
    // Scrolls so that the buttons are shifted left by `offset` pixels (clamped).
    void ScrollTo(float offset);
    void CancelSpawnedChip();

    float overflow_ = 0;
    float offset_ = 0;
    bool pressOnBar_ = false;
    bool dragging_ = false;
    float dragStartX_ = 0;
    float dragStartOffset_ = 0;
    // Each button with a pins tooltip, and its chip.
    struct Tooltipped {
        Ref<Button> button;
        Ref<Chip> chip;
    };
    std::vector<Tooltipped> tooltipped_;

};

}  // namespace chipsmith
