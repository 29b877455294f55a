#pragma once

#include <memory>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/DecimalDisplay.h"
#include "editor/bars/InterfaceEditorTemplates.h"
#include "editor/chips/AndGate.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/InteractionHandler.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "support/HandlerDriver.h"
#include "support/UserFixture.h"

namespace chipsmith {

// A handler that stands for the workspace's other handlers in the focus protocol: it asks for
// focus on every press (or in every frame), and can be told to refuse giving it away.
class OtherHandler final : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(OtherHandler)
    bool refuses = false;
    bool requestsEveryFrame = false;
    int focusLost = 0;
    void OrderedUpdate() override;
    bool CanReleaseFocus() override { return !refuses; }
    void FocusLost() override { ++focusLost; }
};

// The two bars of a workspace beside a 12 x 8 work area centred on the origin, the camera
// looking at it (90 pixels per unit), and the user acting on them.
class BarsFixture : public UserFixture {
protected:
    static constexpr float kBarX = 6.75f;  // the bars lie just outside the work area's edges
    static constexpr float kBarHalfHeight = 4;

    BarsFixture();

    ChipInterfaceEditor& Bar(bool inputs) { return inputs ? *inputsBar : *outputsBar; }
    DecimalDisplay& Display(ChipInterfaceEditor& bar) { return *bar.node().GetComponent<DecimalDisplay>(); }
    Vec2 InBar(ChipInterfaceEditor& bar, float y) { return {bar.node().Position().x, y}; }
    float Y(const ChipSignal* s) const { return s->node().Position().y; }
    std::vector<float> Heights(const std::vector<ChipSignal*>& signals) const;
    // Clicks a panel control (screen-space centre of its rectangle).
    void ClickControl(UIElement& control);
    // Creates a group of `size` signals centred at `y` by pressing Plus and clicking, then ends
    // the pick.
    std::vector<ChipSignal*> CreateGroup(ChipInterfaceEditor& bar, int size, float y);
    // Return ends the editing; the pick goes a tenth of a second later.
    void EndPick() {
        user.PressKey(Key::Return);
        user.Wait(0.2f);
    }

    Node* container = nullptr;
    Node* signalHolder = nullptr;
    ChipSignal* inputTemplate = nullptr;
    ChipSignal* outputTemplate = nullptr;
    ChipInterfaceEditor* inputsBar = nullptr;
    ChipInterfaceEditor* outputsBar = nullptr;
    OtherHandler* other = nullptr;
    std::shared_ptr<HandlerList> handlers = std::make_shared<HandlerList>();
    // The bars' edits until a chip editor takes over with its own.
    std::unique_ptr<WorkspaceEdits> edits;
};

// The bars inside a real chip editor with its wire tool (which also deletes the wires of deleted
// signals) and chip handler, and one AND gate at (0, 2). Chips, pins, wires and the work area are
// on layers of their own.
class EditorBarsFixture : public BarsFixture {
protected:
    static constexpr int kChipLayer = 8;
    static constexpr int kPinLayer = 9;
    static constexpr int kWireLayer = 10;
    static constexpr int kAreaLayer = 13;

    EditorBarsFixture();

    static Vec2 PinPos(const Pin* pin) { return pin->node().Position().XY(); }
    static std::vector<Pin*> AllPins(Chip* chip);

    ChipInteraction* chips = nullptr;
    PinAndWireInteraction* wires = nullptr;
    ChipEditor* editor = nullptr;
    AndGate* gate = nullptr;
};

}  // namespace chipsmith
