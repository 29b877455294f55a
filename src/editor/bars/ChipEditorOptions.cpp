/*
 * Subscribes to each wired toggle on waking and captures its array index as the mode, so the
 * toggle array has to be filled before this component wakes.
 */
#include "editor/bars/ChipEditorOptions.h"

#include "platform/ui/Controls.h"

namespace chipsmith {

void ChipEditorOptions::Awake() {
    for (size_t i = 0; i < pinDisplayToggles.size(); ++i) {
        Toggle* toggle = pinDisplayToggles[i];
        if (!toggle) continue;
        const auto mode = static_cast<PinNameDisplayMode>(i);
        toggle->onValueChanged.Add(this, [this, mode](bool isOn) { SetPinNameMode(isOn, mode); });
    }
}

void ChipEditorOptions::SetPinNameMode(bool isOn, PinNameDisplayMode mode) {
    if (isOn) activePinNameDisplayMode = mode;
}

}  // namespace chipsmith
