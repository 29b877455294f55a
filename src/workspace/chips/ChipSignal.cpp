#include "workspace/chips/ChipSignal.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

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
bool ChipSignal::PressedThisFrame() const {
    Camera* camera = Camera::main();
    if (!camera) return false;
    auto hitsThis = [&](Vec2 screenPoint) {
        Collider2D* hit = Engine::Current().physics.RaycastFromScreen(*camera, screenPoint, LayerMask::All());
        return hit && &hit->node() == &node();
    };
    if (Input::GetMouseButtonDown(0) && hitsThis(Input::mousePosition())) return true;
    return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began &&
           hitsThis(Input::GetTouch(0).position);
}

void ChipSignal::RemapReferences(const CloneMap& map) {
    Chip::RemapReferences(map);
    indicatorRenderer = map.Map(indicatorRenderer);
    pinRenderer = map.Map(pinRenderer);
    wireRenderer = map.Map(wireRenderer);
}

}  // namespace chipsmith
