#pragma once

#include <memory>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Palette.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "platform/scene/Engine.h"
#include "support/UserFixture.h"

namespace chipsmith::testing {

// The four handlers of a workspace, wired as the chip editor wires them, over a placement area
// of 16 x 9 units centred on the origin. Chips, pins and wires sit on layers of their own; the
// templates live under an inactive library.
class InteractionWorkspace {
public:
    static constexpr int chipLayer = 8;
    static constexpr int pinLayer = 9;
    static constexpr int wireLayer = 10;
    static constexpr int areaLayer = 11;

    explicit InteractionWorkspace(Engine& engine);

    Node* root = nullptr;
    Node* chipHolder = nullptr;
    Node* wireHolder = nullptr;
    Node* library = nullptr;
    BoxCollider2D* area = nullptr;
    ChipInterfaceEditor* inputBar = nullptr;
    ChipInterfaceEditor* outputBar = nullptr;
    ChipInteraction* chips = nullptr;
    PinAndWireInteraction* wires = nullptr;
    Wire* wireTemplate = nullptr;
    std::shared_ptr<Palette> palette = std::make_shared<Palette>();
    Chip* andTemplate = nullptr;  // two inputs, one output; 1 x 0.9 units
    Chip* notTemplate = nullptr;  // one input, one output; 1 x 0.6 units

    // A copy of a template placed at `at` as loading places it (LoadChip).
    Chip* Put(const Chip& chipTemplate, Vec2 at, float depth = 0);
    Chip* PutAnd(Vec2 at, float depth = 0) { return Put(*andTemplate, at, depth); }
    Chip* PutNot(Vec2 at, float depth = 0) { return Put(*notTemplate, at, depth); }

    static Vec2 PinPos(const Pin* pin) { return pin->node().Position().XY(); }
    static Vec2 In(const Chip* chip, int i) { return PinPos(chip->inputPins.at(static_cast<size_t>(i))); }
    static Vec2 Out(const Chip* chip, int i) { return PinPos(chip->outputPins.at(static_cast<size_t>(i))); }

    std::unique_ptr<WorkspaceEdits> edits;
    int connectionChanges = 0;
    std::vector<Chip*> deleted;  // every chip onDeleteChip was raised for, in order
};

// Behaviour tests of the workspace's handlers, told as a user's story.
class WorkspaceTest : public UserFixture {
protected:
    WorkspaceTest() {
        user.camera();
        user.Frame();
    }
    InteractionWorkspace ws{engine()};
};

}  // namespace chipsmith::testing
