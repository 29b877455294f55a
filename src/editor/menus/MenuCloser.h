#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

// Actions for interface events on a menu's node; Escape, while the menu is shown, closes it.
class MenuCloser final : public Component {
public:
    CHIPSMITH_CLONEABLE(MenuCloser)

    // Closes the menu: its node becomes inactive.
    void Close();
    void Update() override;
};

}  // namespace chipsmith
