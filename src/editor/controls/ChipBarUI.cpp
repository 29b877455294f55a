/*
 * Builds one button per chip name and lays the buttons out in a row that scrolls when it is wider
 * than the view. Buttons come and go through the workbench's created and removed events, and each
 * change ends in a new layout. Every frame the pointer is handled first: it only moves the scroll
 * bar, and ForceLayout then turns the bar's value into button positions. ForceLayout also stores
 * the overflow and offset that the next frame's pointer handling reads, so scrolling works from
 * the last layout.
 */
#include "editor/controls/ChipBarUI.h"

#include <algorithm>
#include <cmath>

#include "editor/chips/Chip.h"
#include "editor/controls/CustomButton.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/services/TextMetrics.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ChipBarUI::Awake() {
    LOG_FAIL_IF(!workbench, "ChipBarUI: the workbench is not set");
    workbench->customChipCreated.Add(this, [this](Chip* chip) { AddChipButton(chip); });
    workbench->customChipRemoved.Add(this, [this](const std::string& name) { RemoveChipButton(name); });
    for (Chip* chip : workbench->builtinChips) AddChipButton(chip);
    ForceLayout();
}

void ChipBarUI::AddChipButton(Chip* chip) {
    LOG_FAIL_IF(!chip, "ChipBarUI: no chip to add a button for");
    LOG_FAIL_IF(!buttonTemplate || !buttonHolder, "ChipBarUI: the button template or holder is not set");
    const std::string& chipName = chip->chipName;
    // A hidden chip leaves here before anything is touched, so its name does not reach the create
    // menu's list from this method either.
    if (std::find(hideList.begin(), hideList.end(), chipName) != hideList.end()) return;

    // A chip finished again under its name takes over its button's place: one button per name.
    int place = -1;
    for (const auto& child : buttonHolder->Children())
        if (child->name == chipName && child->ActiveSelf()) {
            place = child->SiblingIndex();
            // Deactivated as well as destroyed: the node stays among the children until the frame
            // ends, and both the layout and the search by name skip inactive ones.
            child->SetActive(false);
            Destroy(child.get());
            break;
        }
    Node* copy = Instantiate(buttonTemplate->node(), buttonHolder);
    copy->name = chipName;
    copy->SetActive(true);
    // The new copy takes the index of the button it replaces, so the order on the bar does not
    // change.
    if (place >= 0) copy->SetSiblingIndex(place);
    // The text goes to the first label among the button's children, or to the button itself
    // when its template carries none.
    auto* button = copy->GetComponent<Button>();
    Label* label = copy->GetComponentInChildren<Label>(true);
    float labelWidth = 0;
    if (label) {
        label->text = chipName;
        labelWidth = label->preferredWidth();
    } else if (button) {
        button->text = chipName;
        labelWidth = engine().textMetrics().Measure(chipName, button->fontSize).x;
    }
    if (button) {
        // The width follows the text: a label 52 wide with the padding of 10 gives a button 62
        // wide.
        button->size.x = labelWidth + buttonWidthPadding;
        button->tooltip = ChipPinsTooltip(*chip, tooltipCaptions);
        tooltipped_.push_back({button, chip});
    }

    Ref<Chip> target(chip);
    if (auto* custom = copy->GetComponent<CustomButton>()) {
        // A button that a drag of the bar carries under the held pointer is pressed again: that
        // press spawns nothing.
        custom->onPointerDown.Add(custom, [target, self = Ref<ChipBarUI>(this)] {
            // The bar and the chip are looked up when the press arrives, not when the button is
            // built, and an empty reference makes the press do nothing.
            if (!self || self->dragging_) return;
            if (Chip* c = target.get(); c && self->workbench) self->workbench->SpawnChip(c);
        });
    }

    // A replaced button's name is in the list already; adding it again would show it twice.
    if (createMenu && place < 0) createMenu->chipNames.push_back(chipName);
    ForceLayout();
}

void ChipBarUI::SetTooltipCaptions(PinCaptions captions) {
    tooltipCaptions = std::move(captions);
    // Entries of replaced or removed buttons stay in the list until this purge, which must come
    // before the loop that dereferences both references.
    std::erase_if(tooltipped_, [](const Tooltipped& t) { return !t.button || !t.chip; });
    for (const Tooltipped& t : tooltipped_) t.button->tooltip = ChipPinsTooltip(*t.chip, tooltipCaptions);
}

void ChipBarUI::RemoveChipButton(const std::string& chipName) {
    if (!buttonHolder) return;
    // A built-in chip has no files to delete, and keeps its button.
    if (workbench && std::any_of(workbench->builtinChips.begin(), workbench->builtinChips.end(),
                               [&](const Chip* chip) { return chip && chip->chipName == chipName; }))
        return;
    for (const auto& child : buttonHolder->Children()) {
        Node& button = *child;
        if (button.name != chipName || !button.ActiveSelf()) continue;
        button.SetActive(false);  // out of the layout now, gone at the end of the frame
        Destroy(&button);
    }
    if (createMenu) std::erase(createMenu->chipNames, chipName);
    ForceLayout();
}

// Two passes: the first sums the widths of the active buttons, the second places them. Three
// buttons 100 wide with a spacing of 4 make 308; in a view of 200 the overflow is 108. With the
// scroll bar halfway the offset is 54, and the buttons start at -54, 50 and 154.
void ChipBarUI::ForceLayout() {
    if (!buttonHolder) return;
    float contentWidth = 0;
    for (const auto& child : buttonHolder->Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* element = child->GetComponent<UIElement>()) {
            if (contentWidth > 0) contentWidth += buttonSpacing;
            contentWidth += element->size.x;
        }
    }
    // Without a scroll view the content counts as its own view, so nothing overflows and the
    // scroll bar stays hidden.
    const float viewWidth = scrollView ? scrollView->ScreenRect().width : contentWidth;
    const float overflow = std::max(0.f, contentWidth - viewWidth);
    if (horizontalScroll) {
        const bool show = overflow > 0;
        if (horizontalScroll->node().ActiveSelf() != show) horizontalScroll->node().SetActive(show);
    }
    const float offset = horizontalScroll && overflow > 0 ? horizontalScroll->NormalizedValue() * overflow : 0;
    if (scrollView) scrollView->scrollOffset = offset;
    overflow_ = overflow;
    offset_ = offset;

    float x = -offset;
    for (const auto& child : buttonHolder->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* element = child->GetComponent<UIElement>();
        if (!element) continue;
        element->anchor = {0, 0.5f};
        element->pivot = {0, 0.5f};
        element->position = {x, 0};
        x += element->size.x + buttonSpacing;
    }
}

void ChipBarUI::LateUpdate() {
    ScrollWithPointer();
    ForceLayout();
    // Screen y grows downwards: lifting the bar is a negative offset.
    const bool scrolling = horizontalScroll && horizontalScroll->node().ActiveInHierarchy();
    if (bar) bar->position = {0, scrolling ? -liftWhenScrolling : 0.f};
}

void ChipBarUI::ScrollWithPointer() {
    const Vec2 pointer = input().mousePosition();
    const bool overBar = bar ? bar->ScreenRect().Contains(pointer) : scrollView && scrollView->ScreenRect().Contains(pointer);
    // A positive wheel delta lowers the offset: one notch at offset 100 goes to 40, and a notch
    // the other way to 160.
    if (overBar && input().scrollDelta() != 0) ScrollTo(offset_ - input().scrollDelta() * wheelStep);

    if (input().GetMouseButtonDown(0)) {
        // Recorded for presses elsewhere too, so a drag that starts off the bar and crosses it
        // later scrolls nothing.
        pressOnBar_ = overBar;
        dragging_ = false;
        dragStartX_ = pointer.x;
        dragStartOffset_ = offset_;
    }
    if (!pressOnBar_) return;
    if (!input().GetMouseButton(0) && !input().GetMouseButtonDown(0)) {
        pressOnBar_ = dragging_ = false;
        return;
    }
    const float moved = pointer.x - dragStartX_;
    // At exactly the threshold it is still a press. Since the flag is set here once, the spawned
    // chip is cancelled once per drag.
    if (!dragging_ && std::abs(moved) > dragThreshold && overflow_ > 0) {
        dragging_ = true;
        CancelSpawnedChip();
    }
    // Measured from where the press began, not from the last frame: pressed at x 300 with offset
    // 50, a pointer now at 280 asks for offset 70.
    if (dragging_) ScrollTo(dragStartOffset_ - moved);
}

void ChipBarUI::ScrollTo(float offset) {
    // Also guards the division below.
    if (!horizontalScroll || overflow_ <= 0) return;
    // With an overflow of 108, offset 27 becomes 0.25 of the scroll bar's range, and 140 is
    // clamped to its end.
    const float t = std::clamp(offset / overflow_, 0.f, 1.f);
    horizontalScroll->SetValue(horizontalScroll->minValue + t * (horizontalScroll->maxValue - horizontalScroll->minValue));
}

// The press that began the drag spawned its button's chip, which now follows the pointer.
void ChipBarUI::CancelSpawnedChip() {
    ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    if (editor && editor->chipInteraction) editor->chipInteraction->CancelPlacement();
}

}  // namespace chipsmith
