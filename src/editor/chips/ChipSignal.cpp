#include "editor/chips/ChipSignal.h"

#include <cmath>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void ChipSignal::SetDisplayState(int state) {
    if (!indicatorRenderer || !interactable) return;
    indicatorRenderer->material().color = state == 1 ? palette->onCol : palette->offCol;
}

void ChipSignal::SetInteractable(bool value) {
    interactable = value;
    if (interactable) return;
    for (Renderer* r : {indicatorRenderer, pinRenderer, wireRenderer})
        if (r) r->material().color = palette->nonInteractableCol;
}

void ChipSignal::UpdateSignalName(const std::string& newName) { signalName = newName; }

bool ChipSignal::InSameGroup(const ChipSignal* a, const ChipSignal* b) {
    return a && b && a->groupID == b->groupID && a->groupID != -1;
}

// A press and the touch that the platform may turn into a press arrive in the same frame; they
// are one gesture and toggle once. A touch toggles when it begins, not in every frame it lasts.
// The disc, not the collider: the bar lies over the disc's outer half and would take the
// press there.
bool ChipSignal::PressedThisFrame() const {
    Camera* camera = engine().graphics.MainCamera();
    if (!camera) return false;
    auto hitsThis = [&](Vec2 screenPoint) {
        return OnIndicator(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).XY());
    };
    if (input().GetMouseButtonDown(0) && hitsThis(input().mousePosition())) return true;
    return input().touchCount() == 1 && input().GetTouch(0).phase == TouchPhase::Began &&
           hitsThis(input().GetTouch(0).position);
}

bool ChipSignal::OnIndicator(Vec2 world) const {
    if (!indicatorRenderer || !node().ActiveInHierarchy()) return false;
    const Node& disc = indicatorRenderer->node();
    const float radius = std::abs(disc.WorldMatrix().Scale2D().x) / 2;
    const Vec2 centre = disc.Position().XY();
    const float dx = world.x - centre.x, dy = world.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
}

bool ChipSignal::TakesPressAt(Vec2) const { return false; }

}  // namespace chipsmith
