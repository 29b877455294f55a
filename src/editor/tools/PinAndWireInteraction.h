#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "editor/tools/InteractionHandler.h"
#include "platform/events/Event.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Chip;
class Node;
class Pin;
class Wire;
class WorkspaceEdits;

// The workspace's pin and wire handler: highlights the pin and the wire under the pointer, draws
// wires from a pin (or branched off a wire) through clicked bends to a pin of the other kind,
// keeps one wire per input pin and deletes the highlighted wire on Backspace or Delete.
//
// Every wire in allWires is placed, stands for the pin connection between its two pins and is
// registered under its input pin; the wire being drawn is in neither structure. Wires are drawn
// here and joined to the workspace or taken out of it only by the workspace's edits. The chip
// editor calls OrderedUpdate after both bars and before the chip handler; the double tap is
// handled in Update, before any ordered update.
class PinAndWireInteraction final : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(PinAndWireInteraction)

    enum class State : int32_t { None = 0, PlacingWire = 1 };

    Event<> onConnectionChanged;
    Event<Pin*> onMouseOverPin;
    Event<Pin*> onMouseExitPin;

    // Set up with the scene. The template lies outside the workspace and is never changed.
    LayerMask pinMask;
    LayerMask wireMask;
    Linked<Node*> wireHolder{this};
    const Wire* wireTemplate = nullptr;

    State currentState = State::None;
    Linked<Ref<Pin>> pinUnderMouse{this};
    Linked<Ref<Pin>> wireStartPin{this};
    Linked<Ref<Wire>> wireToPlace{this};
    Linked<Ref<Wire>> highlightedWire{this};
    // Every change of the wiring goes through here; set by the chip editor.
    WorkspaceEdits* edits = nullptr;
    // Written only by this handler.
    Linked<std::unordered_map<const Pin*, Wire*>> wiresByChipInputPin{this};
    Linked<std::vector<Wire*>> allWires{this};

    void LoadWire(Wire* wire);
    Wire* GetWire(const Pin* childPin) const;
    // A chip left the workspace: a hover or a drawing that began on one of its pins ends now.
    void ForgetChip(const Chip& chip);
    // A wire left the workspace: it is no longer highlighted.
    void ForgetWire(Wire& wire);
    // Drops the wire being drawn; false when none was.
    bool CancelOperation();

    void OrderedUpdate() override;
    bool CanReleaseFocus() override;
    void FocusLost() override;

    void Update() override;

private:
    void HandlePinHighlighting();
    void HandleWireHighlighting();
    void HandleWireDeletion();
    void HandleWireCreation();
    void HandleWirePlacement();
    void TryPlaceWire(Pin* startPin, Pin* endPin);
    void StopPlacingWire();
    void ExitPin(Pin* pin);
};

}  // namespace chipsmith
