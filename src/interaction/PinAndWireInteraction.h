#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interaction/InteractionHandler.h"
#include "platform/events/Event.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Chip;
class ChipInteraction;
class ChipInterfaceEditor;
class Node;
class Pin;
class Wire;

// The workspace's pin and wire handler: highlights the pin and the wire under the pointer, draws
// wires from a pin (or branched off a wire) through clicked bends to a pin of the other kind,
// keeps one wire per input pin, deletes the highlighted wire on Backspace or Delete and the wires
// of every chip deleted by the chip handler or the bars.
//
// Every wire in allWires is placed, stands for the pin connection between its two pins and is
// registered under its input pin; the wire being drawn is in neither structure. Wires are made
// and destroyed only here. The chip editor calls OrderedUpdate after both bars and before the
// chip handler; the double tap is handled in Update, before any ordered update.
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
    Node* wireHolder = nullptr;
    const Wire* wireTemplate = nullptr;

    State currentState = State::None;
    Ref<Pin> pinUnderMouse;
    Ref<Pin> wireStartPin;
    Ref<Wire> wireToPlace;
    Ref<Wire> highlightedWire;
    // Written only by this handler.
    std::unordered_map<const Pin*, Wire*> wiresByChipInputPin;
    std::vector<Wire*> allWires;

    void Init(ChipInteraction* chipInteraction, ChipInterfaceEditor* inputEditor, ChipInterfaceEditor* outputEditor);
    void LoadWire(Wire* wire);
    void AddWire(Wire* wire, Pin* inputPin);
    Wire* GetWire(const Pin* childPin) const;
    void DeleteChipWires(Chip* chip);

    void OrderedUpdate() override;
    bool CanReleaseFocus() override;
    void FocusLost() override;

    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void HandlePinHighlighting();
    void HandleWireHighlighting();
    void HandleWireDeletion();
    void HandleWireCreation();
    void HandleWirePlacement();
    void TryPlaceWire(Pin* startPin, Pin* endPin);
    void StopPlacingWire();
    void DestroyWire(Wire* wire);
    void ExitPin(Pin* pin);
};

}  // namespace chipsmith
