#pragma once

#include <memory>

#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"
#include "platform/services/Routine.h"
#include "platform/services/Routines.h"

namespace chipsmith {

// Animates the fill effect of one material: "_Fill" climbs from -5 to 5 in steps of
// "_Speed" / 100, one step per 0.01 s at most; "_On" says whether the fill is coming in (1) or
// going out (0). Starting again while a climb runs restarts it.
// Put the material on a UI element (UIElement::material); Material.h says how it is painted.
class FillAnimation final : public Component {
public:
    CHIPSMITH_CLONEABLE(FillAnimation)

    static constexpr float kStart = -5;
    static constexpr float kEnd = 5;
    static constexpr float kStepSeconds = 0.01f;

    std::shared_ptr<Material> mat;

    void FillOn();
    void FillOff();

    void Awake() override;

private:
    void Begin(int on);
    Routine Fill();

    RoutineHandle fill_;
};

}  // namespace chipsmith
