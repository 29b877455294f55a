#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Node.h"

namespace chipsmith {

class ChipInteraction;
class ChipInterfaceEditor;
class PinAndWireInteraction;
class WorkArea;
class WorkspaceEdits;

// The workspace of the chip under construction: its holders, its four handlers and the chip's
// name, colours and creation index. The pointers name parts of this editor's own tree.
//
// When created it gives the four handlers one shared focus list and the workspace's edits,
// through which every change of the content goes; after all regular updates it runs the handlers in the fixed order input bar,
// output bar, wire tool, chip handler, which decides who sees an input first.
class ChipEditor : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipEditor)

    ChipEditor();
    // A copy makes edits of its own when it is created.
    ChipEditor(const ChipEditor& other);
    ~ChipEditor() override;

    void Awake() override;
    void LateUpdate() override;

    Linked<Node*> chipImplementationHolder{this};
    Linked<Node*> wireHolder{this};
    Linked<ChipInterfaceEditor*> inputsEditor{this};
    Linked<ChipInterfaceEditor*> outputsEditor{this};
    Linked<ChipInteraction*> chipInteraction{this};
    Linked<PinAndWireInteraction*> pinAndWireInteraction{this};
    Linked<WorkArea*> workArea{this};  // on the editor's own node

    std::string chipName;
    Color chipColour;
    Color chipNameColour;
    int creationIndex = 0;

    // Made when the editor is created; the handlers' edits.
    std::unique_ptr<WorkspaceEdits> edits;

    // Re-marks the feedback loops of the workspace after a change of wiring.
    void OnChipNetworkModified();
};

}  // namespace chipsmith
