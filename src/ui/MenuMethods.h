#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

// Actions for interface events on a menu's node; Escape, while the menu is shown, closes it.
class MenuMethods final : public Component {
public:
    CHIPSMITH_CLONEABLE(MenuMethods)

    // Closes the menu: its node becomes inactive.
    void hide();
    void Update() override;
};

}  // namespace chipsmith
