#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;

// Colours the label of its node from a code of six hexadecimal digits, "RRGGBB" without '#',
// as interface events pass it.
class ChangeColor final : public Component {
public:
    CHIPSMITH_CLONEABLE(ChangeColor)

    Ref<Label> text;

    void ChangeColorFromString(const std::string& colorCode);

    void Awake() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
