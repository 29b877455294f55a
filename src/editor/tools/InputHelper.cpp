/*
 * Answers questions about pointer and keys from the given engine's input, keeping no state of its
 * own.
 */
#include "editor/tools/InputHelper.h"

#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

Vec2 InputHelper::MouseWorldPos(Engine& engine) {
    const Vec2 screen = engine.input.pointer;
    const Camera* camera = engine.graphics.MainCamera();
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
}

// Takes the raw screen position, not the world position that MouseWorldPos gives.
bool InputHelper::MouseOverUIObject(Engine& engine) { return engine.ui.PointerOverUI(engine.input.pointer); }

Node* InputHelper::GetObjectUnderMouse2D(Engine& engine, LayerMask mask) {
    // The ray's fixed start means colliders with z below -100 are not found.
    Collider2D* hit = engine.physics.Raycast(MouseWorldPos(engine), mask, -100.0f);
    return hit ? &hit->node() : nullptr;
}

bool InputHelper::AnyOfTheseKeysDown(Engine& engine, std::initializer_list<Key> keys) {
    const Input input(engine);
    // One key is enough; an empty list gives false.
    for (Key k : keys)
        if (input.GetKeyDown(k)) return true;
    return false;
}

bool InputHelper::AnyOfTheseKeysHeld(Engine& engine, std::initializer_list<Key> keys) {
    const Input input(engine);
    for (Key k : keys)
        if (input.GetKey(k)) return true;
    return false;
}

}  // namespace chipsmith
