#pragma once

#include <initializer_list>

#include "platform/input/Input.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics2D.h"

namespace chipsmith {

class Engine;
class Node;

// Pointer and keyboard helpers shared by the workspace's handlers, over the engine they work in.
class InputHelper {
public:
    // The pointer in the world of the main camera (in screen pixels when there is none).
    static Vec2 MouseWorldPos(Engine& engine);
    static bool MouseOverUIObject(Engine& engine);
    // The node owning the first collider in `mask` hit by a ray from (pointer, -100) along +z.
    static Node* GetObjectUnderMouse2D(Engine& engine, LayerMask mask);
    static bool AnyOfTheseKeysDown(Engine& engine, std::initializer_list<Key> keys);
    static bool AnyOfTheseKeysHeld(Engine& engine, std::initializer_list<Key> keys);
};

}  // namespace chipsmith
