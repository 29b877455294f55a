#pragma once

#include <vector>

#include "editor/tools/InteractionHandler.h"
#include "platform/scene/Component.h"

namespace chipsmith {

// Runs the handlers' ordered updates after all regular updates, in the given order, as the chip
// editor does for its own handlers.
class HandlerDriver final : public Component {
public:
    CHIPSMITH_CLONEABLE(HandlerDriver)
    std::vector<InteractionHandler*> order;
    void LateUpdate() override {
        for (InteractionHandler* h : order) h->OrderedUpdate();
    }
};

}  // namespace chipsmith
