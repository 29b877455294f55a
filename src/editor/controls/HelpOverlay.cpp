/*
 * Shows and hides a panel by switching its node's active state, which is also the only record of
 * whether it is shown.
 */
#include "editor/controls/HelpOverlay.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

bool HelpOverlay::Shown() const {
    const UIElement* shown = panel.get();
    return shown && shown->node().ActiveSelf();
}

void HelpOverlay::Show() {
    if (UIElement* shown = panel.get()) shown->node().SetActive(true);
}

void HelpOverlay::Hide() {
    if (UIElement* shown = panel.get()) shown->node().SetActive(false);
}

void HelpOverlay::Update() {
    UIElement* shown = panel.get();
    if (!shown) return;
    if (input().GetKeyDown(toggleKey)) {
        shown->node().SetActive(!shown->node().ActiveSelf());
        // Ends the frame's handling, so that an Escape or outside press in the same frame cannot
        // close a panel just opened.
        return;
    }
    if (!shown->node().ActiveSelf()) return;
    const bool pressOutside = input().GetMouseButtonDown(0) && !shown->ScreenRect().Contains(input().mousePosition());
    if (input().GetKeyDown(Key::Escape) || pressOutside) Hide();
}

}  // namespace chipsmith
