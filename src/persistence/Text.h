#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace chipsmith {

// The translation key of the interface text on its node (Localiation::ApplyTexts puts the
// translation in).
class Text final : public Component {
public:
    CHIPSMITH_CLONEABLE(Text)

    std::string id;
};

}  // namespace chipsmith
