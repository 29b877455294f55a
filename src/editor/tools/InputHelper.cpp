#include "editor/tools/InputHelper.h"

#include <limits>

#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

Ref<Camera> InputHelper::_mainCamera;

Camera* InputHelper::MainCamera() {
    if (!_mainCamera) _mainCamera = Camera::main();
    return _mainCamera.get();
}

Vec2 InputHelper::MouseWorldPos() {
    Camera* camera = MainCamera();
    Vec2 screen = Input::mousePosition();
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

bool InputHelper::MouseOverUIObject() { return Engine::Current().ui.PointerOverUI(); }

Node* InputHelper::GetObjectUnderMouse2D(LayerMask mask) {
    Collider2D* hit = Engine::Current().physics.Raycast(MouseWorldPos(), mask, -100.0f);
    return hit ? &hit->node() : nullptr;
}

bool InputHelper::AnyOfTheseKeysDown(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (Input::GetKeyDown(k)) return true;
    return false;
}

bool InputHelper::AnyOfTheseKeysHeld(std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (Input::GetKey(k)) return true;
    return false;
}

}  // namespace chipsmith
