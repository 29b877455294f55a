#pragma once

#include <string>

#include "editor/bars/ChipInterfaceEditor.h"
#include "platform/math/Vector.h"

namespace chipsmith {

class ChipEditorOptions;
class Node;
class PinNameDisplay;
class PinNameDisplayManager;
class ChipSignal;

// Builds the interface editor's parts as the workspace scene holds them, with the sizes and
// colours chosen for users: the two bars (editor, decimal read-out and properties panel), the
// pin-name label template and the four pin-name mode toggles.
class InterfaceEditorTemplates {
public:
    struct BarSetup {
        ChipInterfaceEditor::EditorType editorType = ChipInterfaceEditor::EditorType::Left;
        std::string name;  // "Input Bar" or "Output Bar"
        Vec3 position;     // centre of the bar
        Vec2 size{0.6f, 8};
        Node* chipContainer = nullptr;
        Node* signalHolder = nullptr;
        ChipSignal* signalTemplate = nullptr;  // inactive, outside the bar
    };

    // Pixels of the properties panel.
    static constexpr float kPanelWidth = 176;
    static constexpr float kRowHeight = 28;
    static constexpr float kPadding = 8;
    // Pixels between the picked signals and the near edge of the panel, into the work area: the
    // panel keeps its place beside them at every zoom.
    static constexpr float kPanelOffset = 68;
    // Half the distance between neighbouring signals of a group, in world units: the discs of
    // neighbours (0.4 across) keep a small gap.
    static constexpr float kGroupSpacing = 0.25f;
    static constexpr Vec2 kHandleSize{0.3f, 0.36f};

    // The bar node under `parent` with its collider, ChipInterfaceEditor, DecimalDisplay and
    // the hidden properties panel.
    static ChipInterfaceEditor* BuildBar(Node& parent, const BarSetup& setup);
    // An inactive pin-name label under `parent`, to be copied by PinNameDisplayManager.
    static PinNameDisplay* BuildPinNameTemplate(Node& parent);
    // The pin-name display under `parent`, its label template built under the inactive
    // `templateHolder`. The caller hands it the options and the chip editor to follow.
    static PinNameDisplayManager* BuildPinNameDisplay(Node& parent, Node& templateHolder);
    // A screen panel under `parent` with the four mode toggles, one on at a time (the first at
    // start), wired to a ChipEditorOptions on the panel's node.
    static ChipEditorOptions* BuildPinNameOptions(Node& parent);
};

}  // namespace chipsmith
