#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;

struct CustomCols {
    std::string name;
    Color colour;
};

struct CustomSizes {
    std::string name;
    int fontSize = 0;
};

// An authoring aid for the about text: the source is written with named colours and sizes,
// "<color=accent>" and "<size=title>", and Apply writes it into `target` with the names
// replaced by "<color=#RRGGBB>" and "<size=N>". The scene builder calls Apply once while it
// builds the scene; nothing runs per frame.
class AboutEditor final : public Component {
public:
    CHIPSMITH_CLONEABLE(AboutEditor)

    Linked<Ref<Label>> target{this};
    std::vector<CustomCols> cols;
    std::vector<CustomSizes> sizes;
    Linked<Ref<Label>> source{this};  // the label of this node when not set

    void Apply();
    // The replacement itself, for any text.
    std::string Expand(std::string text) const;

};

}  // namespace chipsmith
