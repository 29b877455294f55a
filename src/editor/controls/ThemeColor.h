#pragma once

#include <memory>

#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Camera;
class Slider;

// The editor's theme colour: three sliders choose it, the main camera (tagged "MainCamera") takes
// it as its background, and the work area, its border, the chip bodies and the bars take shades
// of it. It is kept in the settings under "r", "g" and "b" only by SaveColor and Reset.
//
// Put it on a root node of its own: that root survives scene loads, so the menu keeps the theme.
// When a scene brings a new ThemeColor, the new one takes over and the older ones go away; one
// without sliders (the menu's, which shows the stored colour from the start) gives way instead
// to one already running.
class ThemeColor final : public Component {
public:
    CHIPSMITH_CLONEABLE(ThemeColor)

    static constexpr float kResetValue = 0.1792453f;

    Color color;
    std::shared_ptr<Material> chipEditBackground;
    std::shared_ptr<Material> chipEditBounds;
    std::shared_ptr<Material> chipPackage;
    std::shared_ptr<Material> ioBar;
    // Weak: the sliders belong to the scene, which a later scene load replaces.
    Linked<Ref<Slider>> rSlider{this};
    Linked<Ref<Slider>> gSlider{this};
    Linked<Ref<Slider>> bSlider{this};

    void SaveColor();
    void Reset();

    void Start() override;
    void Update() override;
    void OnCopied() override;

private:
    Ref<Camera> camera_;
    bool yielded_ = false;
};

}  // namespace chipsmith
