#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;

// One group of the credits: a header and the names under it.
struct Credits {
    std::string creditHeader;
    std::vector<std::string> names;
};

// Writes the credits into a rich-text label: each header set off by half a line above, larger
// and light grey, with a taller gap below, then its names one per line. The text is built once
// on creation and shown before the first frame.
class CreditManager final : public Component {
public:
    CHIPSMITH_CLONEABLE(CreditManager)

    std::vector<Credits> credits;
    std::string creditsText;
    Ref<Label> creditsTextUI;

    void Awake() override;
    void Start() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
