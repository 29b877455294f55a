#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Localisation;

// The translation key of the tooltip of the interface element on its node. Once it follows a
// translation component the tooltip is translated again whenever the language changes; a key
// without a translation keeps the tooltip the element was built with.
class TooltipText final : public Component {
public:
    CHIPSMITH_CLONEABLE(TooltipText)

    std::string id;

    void Follow(Localisation& translation);
    // A copy follows the same translation as the original.
    void OnCopied() override;

private:
    void Subscribe();
    void Apply();

    Ref<Localisation> translation_;
    std::string authored_;
    bool hasAuthored_ = false;
};

}  // namespace chipsmith
