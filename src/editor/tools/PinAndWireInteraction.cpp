/*
 * Runs one small state machine per frame. The ordered update first settles which pin is under the
 * pointer, then either advances the wire being drawn or, when none is, handles highlighting,
 * deletion and the start of a new wire. While a wire is drawn, currentState, wireToPlace and
 * wireStartPin belong together and are set and cleared as a group. A finished wire is handed to
 * the edits object, an abandoned one is destroyed, and neither path writes the registry: LoadWire
 * does that.
 */
#include "editor/tools/PinAndWireInteraction.h"

#include <algorithm>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/InputHelper.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Out of the hit index and the frame's drawing at once; freed at the end of the frame.
void Discard(Node& node) {
    node.SetActive(false);
    Destroy(&node);
}

}  // namespace

// The checks stand before the first change, so a refused wire enters neither allWires nor the map,
// and the two keep describing the same wires.
void PinAndWireInteraction::LoadWire(Wire* wire) {
    LOG_FAIL_IF(!wire, "PinAndWireInteraction: LoadWire needs a wire");
    const Pin* input = wire->ChipInputPin();
    LOG_FAIL_IF(!input, "PinAndWireInteraction: a loaded wire has no input pin; it was not registered");
    LOG_FAIL_IF(wiresByChipInputPin.contains(input),
                "PinAndWireInteraction: an input pin accepts one wire; a second loaded wire for it was rejected");
    if (wireHolder && wire->node().Parent() != wireHolder) wire->node().SetParent(wireHolder);
    allWires.push_back(wire);
    wiresByChipInputPin[input] = wire;
}

Wire* PinAndWireInteraction::GetWire(const Pin* childPin) const {
    auto it = wiresByChipInputPin.find(childPin);
    return it == wiresByChipInputPin.end() ? nullptr : it->second;
}

// A pin under the pointer is enough to refuse, even with no wire being drawn.
bool PinAndWireInteraction::CanReleaseFocus() { return currentState != State::PlacingWire && !pinUnderMouse; }

// A holder that is drawing refuses to release, so no unfinished wire is expected here and none is
// discarded.
void PinAndWireInteraction::FocusLost() {
    if (Pin* pin = pinUnderMouse.get()) pin->MouseExit();
    pinUnderMouse = nullptr;
    if (Wire* wire = highlightedWire.get()) wire->selected = false;
    highlightedWire = nullptr;
    currentState = State::None;
}

void PinAndWireInteraction::Update() {
    // With nothing being drawn, StopPlacingWire only rewrites empty fields, so no state check is
    // needed.
    if (input().touchCount() > 0 && input().GetTouch(0).tapCount == 2) StopPlacingWire();
}

void PinAndWireInteraction::OrderedUpdate() {
    // Over the interface everything freezes: the hovered pin, the highlight and a wire being drawn
    // stay as they were.
    if (InputHelper::MouseOverUIObject(engine())) return;
    // Chips being moved or placed, or a signal dragged: no press reaches the wires until that
    // ends, and looking for pins under the pointer would bring the moving ones' hit areas up to
    // date every frame.
    if (AnotherKeepsFocus()) return;
    // Must come first, because each later step reads pinUnderMouse and would otherwise act on the
    // previous frame's pin.
    HandlePinHighlighting();
    if (currentState == State::PlacingWire) {
        HandleWirePlacement();
        // The press that completes a wire sets the state back to None. Going on from here would
        // let HandleWireCreation see the same press and start another wire from the end pin.
        return;
    }
    HandleWireHighlighting();
    HandleWireDeletion();
    HandleWireCreation();
}

void PinAndWireInteraction::ExitPin(Pin* pin) {
    pin->MouseExit();
    onMouseExitPin.Invoke(pin);
}

void PinAndWireInteraction::HandlePinHighlighting() {
    // The circle is smaller than interactionRadius by the pin's own radius: for a round hit area
    // of Pin::radius the two meet once the pointer is within interactionRadius of the pin's
    // centre.
    Collider2D* hit = engine().physics.OverlapCircle(InputHelper::MouseWorldPos(engine()),
                                                              Pin::interactionRadius - Pin::radius, pinMask);
    Pin* found = hit ? hit->node().GetComponentInParent<Pin>() : nullptr;
    Pin* previous = pinUnderMouse.get();
    if (found) {
        if (found == previous) return;
        // The old pin is left before the new one is entered, so listeners get the exit first when
        // the pointer jumps between neighbouring pins.
        if (previous) ExitPin(previous);
        found->MouseEnter();
        pinUnderMouse = found;
        onMouseOverPin.Invoke(found);
    } else if (previous) {
        pinUnderMouse = nullptr;
        ExitPin(previous);
    } else {
        pinUnderMouse = nullptr;  // forget a pin that was destroyed under the pointer
    }
}

void PinAndWireInteraction::HandleWireHighlighting() {
    Node* under = InputHelper::GetObjectUnderMouse2D(engine(), wireMask);
    Wire* wire = under ? under->GetComponent<Wire>() : nullptr;
    // A pin wins over a wire. Wires end at pins, so both can lie under the pointer, and a press
    // there should start from the pin.
    if (wire && !pinUnderMouse) {
        if (Wire* previous = highlightedWire.get()) previous->selected = false;
        highlightedWire = wire;
        wire->selected = true;
    } else if (Wire* previous = highlightedWire.get()) {
        previous->selected = false;
        highlightedWire = nullptr;
    }
}

void PinAndWireInteraction::HandleWireDeletion() {
    Wire* wire = highlightedWire.get();
    // While a text field takes the keys, Backspace edits the text and must not delete a wire.
    if (!wire || input().TextFieldHasKeys() || !InputHelper::AnyOfTheseKeysDown(engine(), {Key::Backspace, Key::Delete})) return;
    RequestFocus();
    if (!HasFocus()) return;
    // Dropped before the edit runs, so the handler no longer refers to a wire that is being taken
    // out.
    highlightedWire = nullptr;
    if (edits) edits->DeleteWire(*wire);
}

void PinAndWireInteraction::HandleWireCreation() {
    Pin* pin = pinUnderMouse.get();
    Wire* parent = highlightedWire.get();
    if (!input().GetMouseButtonDown(kLeft) || (!pin && !parent)) return;
    RequestFocus();
    if (!HasFocus()) return;
    LOG_FAIL_IF(!wireTemplate || !wireHolder, "PinAndWireInteraction: no wire template or wire holder is set");
    // A branch starts at the output pin that feeds the parent wire, wherever along the wire the
    // press was.
    Pin* start = pin ? pin : parent->ChipOutputPin();
    LOG_FAIL_IF(!start, "PinAndWireInteraction: the wire to branch from has no output pin");
    // Set only after the last check, so a failed start does not leave the handler in PlacingWire
    // without a wire.
    currentState = State::PlacingWire;
    Wire* wire = Instantiate(*wireTemplate, wireHolder);
    wire->node().SetActive(true);
    wireToPlace = wire;
    wireStartPin = start;
    if (pin)
        wire->ConnectToFirstPin(pin);
    else
        wire->ConnectToFirstPinViaWire(start, *parent, InputHelper::MouseWorldPos(engine()));
}

void PinAndWireInteraction::HandleWirePlacement() {
    const bool cancelKey = !input().TextFieldHasKeys() && InputHelper::AnyOfTheseKeysDown(engine(), {Key::Escape, Key::Backspace, Key::Delete});
    if (cancelKey || input().GetMouseButtonDown(kRight)) {
        StopPlacingWire();
        return;
    }
    Pin* start = wireStartPin.get();
    Wire* wire = wireToPlace.get();
    // Both are references that turn null when their object is destroyed, which can happen between
    // two frames of a drawing.
    if (!start || !wire) {
        Log::Error("PinAndWireInteraction: the wire being drawn or its start pin is gone; drawing stopped");
        StopPlacingWire();
        return;
    }
    const Vec2 p = InputHelper::MouseWorldPos(engine());
    wire->UpdateWireEndPoint(p);
    Pin* pin = pinUnderMouse.get();
    if (input().GetMouseButtonDown(kLeft)) {
        // A press off the pins adds a bend and the drawing goes on. A press on any pin, the start
        // pin included, ends it, joined or dropped.
        if (!pin) {
            wire->AddAnchorPoint(p);
            return;
        }
        TryPlaceWire(start, pin);
    } else if (input().GetMouseButtonUp(kLeft) && pin && pin != start) {
        TryPlaceWire(start, pin);
    }
}

void PinAndWireInteraction::TryPlaceWire(Pin* startPin, Pin* endPin) {
    if (!Pin::IsValidConnection(startPin, endPin)) {
        StopPlacingWire();
        return;
    }
    Wire* wire = wireToPlace.get();
    // The fields are cleared before the edit gets the wire, so that a StopPlacingWire from then on
    // cannot destroy a wire that has been placed.
    wireToPlace = nullptr;
    wireStartPin = nullptr;
    currentState = State::None;
    if (edits) edits->DrawWire(*wire, *startPin, *endPin);
}

void PinAndWireInteraction::StopPlacingWire() {
    if (Wire* wire = wireToPlace.get()) Discard(wire->node());
    wireToPlace = nullptr;
    wireStartPin = nullptr;
    currentState = State::None;
}

bool PinAndWireInteraction::CancelOperation() {
    if (currentState != State::PlacingWire) return false;
    StopPlacingWire();
    return true;
}

void PinAndWireInteraction::ForgetWire(Wire& wire) {
    wire.selected = false;
    if (highlightedWire == &wire) highlightedWire = nullptr;
}

void PinAndWireInteraction::ForgetChip(const Chip& chip) {
    if (Pin* hovered = pinUnderMouse.get(); hovered && hovered->chip == &chip) {
        // Cleared before the exit event, so a listener that looks at pinUnderMouse no longer finds
        // the leaving chip's pin.
        pinUnderMouse = nullptr;
        ExitPin(hovered);
    }
    if (Pin* start = wireStartPin.get(); start && start->chip == &chip) StopPlacingWire();
}

}  // namespace chipsmith
