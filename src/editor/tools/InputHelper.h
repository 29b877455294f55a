#pragma once

#include <initializer_list>

#include "platform/input/Input.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Camera;
class Node;

// Pointer and keyboard helpers shared by the workspace's handlers.
class InputHelper {
public:
    static Camera* MainCamera();
    static Vec2 MouseWorldPos();
    static bool MouseOverUIObject();
    // The node owning the first collider in `mask` hit by a ray from (pointer, -100) along +z.
    static Node* GetObjectUnderMouse2D(LayerMask mask);
    static bool AnyOfTheseKeysDown(std::initializer_list<Key> keys);
    static bool AnyOfTheseKeysHeld(std::initializer_list<Key> keys);

private:
    static Ref<Camera> _mainCamera;
};

}  // namespace chipsmith
