#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Toggle;

// The workspace's view options: which pin names are shown. The four toggles are wired by the
// scene; turning toggle i on selects mode i, turning one off changes nothing.
class ChipEditorOptions final : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipEditorOptions)

    enum class PinNameDisplayMode { AltHover = 0, Hover = 1, AlwaysMain = 2, AlwaysAll = 3 };

    PinNameDisplayMode activePinNameDisplayMode = PinNameDisplayMode::AltHover;
    Linked<std::array<Toggle*, 4>> pinDisplayToggles{this};

    void SetPinNameMode(bool isOn, PinNameDisplayMode mode);

    void Awake() override;
};

}  // namespace chipsmith
