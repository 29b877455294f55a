#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"
#include "support/ScreenClick.h"

namespace chipsmith::testing {

// A headless engine and a way to put controls on the screen by their top-left corner.
class UiTest : public ::testing::Test {
protected:
    HeadlessPlatform platform;

    template <typename T>
    T* Place(Rect r, Node* parent = nullptr, const std::string& name = "Element") {
        Node* node = parent ? parent->AddChild(name) : platform.engine.scene.CreateRoot(name);
        T* e = node->AddComponent<T>();
        e->anchor = {0, 0};
        e->pivot = {0, 0};
        e->position = {r.x, r.y};
        e->size = {r.width, r.height};
        return e;
    }

    // A whole click at one point: press in one frame, release in the next.
    void ClickAt(Vec2 p) { ClickScreen(platform, p); }
};

}  // namespace chipsmith::testing
