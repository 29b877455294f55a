#pragma once

namespace chipsmith {

class ChipEditor;
class ChipSignal;
class Node;
class Wire;

// Where the workspace lies, in world units: the work area in the middle and a bar on each side.
namespace workspace_layout {
inline constexpr float kAreaCenterY = 0.35f;
inline constexpr float kAreaWidth = 13.0f;
inline constexpr float kAreaHeight = 7.4f;
inline constexpr float kBarWidth = 0.7f;
// Around a selected chip, and in the test of whether it lies within the area.
inline constexpr float kSelectionPadding = 0.25f;
}  // namespace workspace_layout

struct ChipEditorParts {
    const ChipSignal* inputSignalTemplate = nullptr;
    const ChipSignal* outputSignalTemplate = nullptr;
    Wire* wireTemplate = nullptr;
};

// The wire template, built under `holder`.
Wire* BuildWireTemplate(Node& holder);

// The chip editor template, built as a child of `holder`: the implementation holder (tagged
// "ImplementationHolder", with the chips, the signals and "Wires"), the work area with its frame,
// the handlers under "Interaction" ("Chip Interaction" and the wire tool), the "Input Bar" and
// the "Output Bar" with their property panels.
ChipEditor* BuildChipEditorTemplate(Node& holder, const ChipEditorParts& parts);

}  // namespace chipsmith
