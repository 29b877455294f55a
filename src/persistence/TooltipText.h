#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace chipsmith {

// The translation key of the tooltip of the interface element on its node
// (Localiation::ApplyTexts puts the translation in).
class TooltipText final : public Component {
public:
    CHIPSMITH_CLONEABLE(TooltipText)

    std::string id;
};

}  // namespace chipsmith
