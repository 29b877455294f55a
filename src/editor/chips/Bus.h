#pragma once

#include <memory>

#include "editor/chips/Chip.h"
#include "editor/chips/Palette.h"
#include "platform/math/Vector.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Renderer;

// A shared line: merges what drives its connected inputs into one value (the connected input
// with the highest index that carries something other than -1 wins), drives all its outputs
// with it and shows it. Its pins slide along the horizontal line through its position.
class Bus : public Chip {
public:
    CHIPSMITH_CLONEABLE(Bus)

    static constexpr int HighZ = -1;
    // Half the length of the line along which pins are placed.
    static constexpr float pinTrackHalfLength = 100.0f;

    Linked<Renderer*> meshRenderer{this};
    std::shared_ptr<const Palette> palette = std::make_shared<Palette>();

    ChipKind Kind() const override { return ChipKind::Bus; }
    void SetCol(int signal);
    // A free pin for a wire starting at `wireStartPin` (an input when the wire comes from an
    // output pin, else an output), moved under `connectionPos`; null when none is free.
    Pin* GetBusConnectionPin(const Pin* wireStartPin, Vec2 connectionPos);
    Pin* FindUnusedInputPin();
    Pin* FindUnusedOutputPin();

};

}  // namespace chipsmith
