#pragma once

#include <memory>

#include "workspace/chips/Chip.h"
#include "workspace/chips/Palette.h"

namespace chipsmith {

class Renderer;

// A fixed value on one output pin. Having no inputs, the step protocol never processes it, so
// it drives its output every frame, as the keyboard does, and recolours its body.
class Constant : public Chip {
public:
    CHIPSMITH_CLONEABLE(Constant)

    bool high = false;
    Renderer* meshRenderer = nullptr;
    std::shared_ptr<const Palette> palette = std::make_shared<Palette>();

    void SendSignal();
    void Update() override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace chipsmith
