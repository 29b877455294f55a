#pragma once

#include <memory>

#include "editor/chips/Chip.h"
#include "editor/chips/Palette.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Renderer;

// A fixed value on one output pin, which the circuit drives every frame; the body shows it.
class Constant : public Chip {
public:
    CHIPSMITH_CLONEABLE(Constant)

    bool high = false;
    Linked<Renderer*> meshRenderer{this};
    std::shared_ptr<const Palette> palette = std::make_shared<Palette>();

    ChipKind Kind() const override { return high ? ChipKind::High : ChipKind::Low; }
    void Update() override;
};

}  // namespace chipsmith
