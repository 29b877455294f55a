/*
 * Runs wiring as a small state machine stepped by OrderedUpdate: the pin under the pointer is
 * refreshed first, then either the wire being drawn advances, or wire highlighting, deletion and
 * creation run in that order. TryPlaceWire, LoadWire and AddWire enter a wire in both allWires and
 * wiresByChipInputPin, and DestroyWire takes it out of both, so the two containers have to change
 * together. Pins and wires that may be destroyed between frames are kept as Refs and tested
 * through get() before use. Finished edits raise onConnectionChanged, while LoadWire registers
 * silently.
 */
#include "interaction/PinAndWireInteraction.h"

#include <algorithm>

#include "interaction/ChipInteraction.h"
#include "interaction/InputHelper.h"
#include "interaction/Wire.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "workspace/chips/Chip.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

// Out of the hit index and the frame's drawing at once; freed at the end of the frame.
void Discard(Node& node) {
    // Destruction waits for the end of the frame, so without this the wire could still be hit or
    // drawn until then.
    node.SetActive(false);
    Destroy(&node);
}

}  // namespace

// Each of the three sources may be null and is then skipped. The bars feed the same handler as the
// chip list, so deleting a signal removes its wires too.
void PinAndWireInteraction::Init(ChipInteraction* chipInteraction, ChipInterfaceEditor* inputEditor,
                                 ChipInterfaceEditor* outputEditor) {
    auto deleteWires = [this](Chip* chip) { DeleteChipWires(chip); };
    if (chipInteraction) chipInteraction->onDeleteChip.Add(this, deleteWires);
    if (inputEditor) inputEditor->onDeleteChip.Add(this, deleteWires);
    if (outputEditor) outputEditor->onDeleteChip.Add(this, deleteWires);
}

void PinAndWireInteraction::RemapReferences(const CloneMap& map) {
    wireHolder = map.Map(wireHolder);
    map.MapAll(allWires);
    // The keys are pin addresses, so they change with the clone and the map has to be built anew
    // rather than patched in place.
    std::unordered_map<const Pin*, Wire*> remapped;
    remapped.reserve(wiresByChipInputPin.size());
    for (auto [pin, wire] : wiresByChipInputPin) remapped.emplace(map.Map(pin), map.Map(wire));
    wiresByChipInputPin = std::move(remapped);
    pinUnderMouse = map.Map(pinUnderMouse);
    wireStartPin = map.Map(wireStartPin);
    wireToPlace = map.Map(wireToPlace);
    highlightedWire = map.Map(highlightedWire);
}

// Takes the input pin from the wire itself, so the wire has to be connected before it is loaded.
// All checks come before the first change, so a rejected wire leaves both containers as they were.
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

void PinAndWireInteraction::AddWire(Wire* wire, Pin* inputPin) {
    LOG_FAIL_IF(!wire || !inputPin, "PinAndWireInteraction: AddWire needs a wire and its input pin");
    allWires.push_back(wire);
    wiresByChipInputPin[inputPin] = wire;
    onConnectionChanged.Invoke();
}

// Null when the pin has no registered wire, which includes a pin connected without one.
Wire* PinAndWireInteraction::GetWire(const Pin* childPin) const {
    auto it = wiresByChipInputPin.find(childPin);
    return it == wiresByChipInputPin.end() ? nullptr : it->second;
}

// Focus stays here during a drawing and also while a pin is merely hovered, before any button is
// pressed.
bool PinAndWireInteraction::CanReleaseFocus() { return currentState != State::PlacingWire && !pinUnderMouse; }

void PinAndWireInteraction::FocusLost() {
    if (Pin* pin = pinUnderMouse.get()) pin->MouseExit();
    pinUnderMouse = nullptr;
    if (Wire* wire = highlightedWire.get()) wire->selected = false;
    highlightedWire = nullptr;
    currentState = State::None;
}

void PinAndWireInteraction::Update() {
    if (Input::touchCount() > 0 && Input::GetTouch(0).tapCount == 2) StopPlacingWire();
}

void PinAndWireInteraction::OrderedUpdate() {
    // Over the interface nothing here advances: hover, highlight and drawing keep the state of the
    // last frame.
    if (InputHelper::MouseOverUIObject()) return;
    HandlePinHighlighting();
    // Tested before HandleWireCreation can set the state, so the press that starts a wire is not
    // also read as its first bend or its end.
    if (currentState == State::PlacingWire) {
        HandleWirePlacement();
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

// Looks within a circle around the pointer rather than at a point, which widens the reach of a
// pin. Events fire only on a change: going straight from pin A to pin B exits A, then enters B,
// and resting on B raises nothing.
void PinAndWireInteraction::HandlePinHighlighting() {
    Collider2D* hit = Engine::Current().physics.OverlapCircle(InputHelper::MouseWorldPos(),
                                                              Pin::interactionRadius - Pin::radius, pinMask);
    Pin* found = hit ? hit->node().GetComponentInParent<Pin>() : nullptr;
    Pin* previous = pinUnderMouse.get();
    if (found) {
        if (found == previous) return;
        if (previous) ExitPin(previous);
        found->MouseEnter();
        pinUnderMouse = found;
        onMouseOverPin.Invoke(found);
    } else if (previous) {
        // Cleared before ExitPin, so a listener of onMouseExitPin already finds no pin under the
        // pointer.
        pinUnderMouse = nullptr;
        ExitPin(previous);
    } else {
        pinUnderMouse = nullptr;  // forget a pin that was destroyed under the pointer
    }
}

void PinAndWireInteraction::HandleWireHighlighting() {
    Node* under = InputHelper::GetObjectUnderMouse2D(wireMask);
    Wire* wire = under ? under->GetComponent<Wire>() : nullptr;
    // A hovered pin takes precedence: where a pin lies over a wire, the wire loses its highlight
    // and a press acts on the pin.
    if (wire && !pinUnderMouse) {
        // Deselecting comes first because the previous wire may be this same one, which would
        // otherwise end up unselected.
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
    // Keys meant for a text field are left alone, so erasing a letter there does not delete a
    // wire.
    if (!wire || Input::TextFieldHasKeys() || !InputHelper::AnyOfTheseKeysDown({Key::Backspace, Key::Delete})) return;
    RequestFocus();
    // The request can be refused by whichever handler holds the focus, so the result is tested
    // before anything changes.
    if (!HasFocus()) return;
    DestroyWire(wire);
    highlightedWire = nullptr;
    onConnectionChanged.Invoke();
}

void PinAndWireInteraction::HandleWireCreation() {
    Pin* pin = pinUnderMouse.get();
    Wire* parent = highlightedWire.get();
    if (!Input::GetMouseButtonDown(kLeft) || (!pin && !parent)) return;
    RequestFocus();
    if (!HasFocus()) return;
    LOG_FAIL_IF(!wireTemplate || !wireHolder, "PinAndWireInteraction: no wire template or wire holder is set");
    // A branch begins at the output pin that drives the parent wire, so it carries the same signal
    // and has to end on an input.
    Pin* start = pin ? pin : parent->ChipOutputPin();
    LOG_FAIL_IF(!start, "PinAndWireInteraction: the wire to branch from has no output pin");
    currentState = State::PlacingWire;
    Wire* wire = Instantiate(*wireTemplate, wireHolder);
    wire->node().SetActive(true);
    wireToPlace = wire;
    wireStartPin = start;
    // A branch also needs the parent wire and the pointer position, to leave from the point that
    // was clicked.
    if (pin)
        wire->ConnectToFirstPin(pin);
    else
        wire->ConnectToFirstPinViaWire(start, *parent, InputHelper::MouseWorldPos());
}

void PinAndWireInteraction::HandleWirePlacement() {
    const bool cancelKey = !Input::TextFieldHasKeys() && InputHelper::AnyOfTheseKeysDown({Key::Escape, Key::Backspace, Key::Delete});
    if (cancelKey || Input::GetMouseButtonDown(kRight)) {
        StopPlacingWire();
        return;
    }
    Pin* start = wireStartPin.get();
    Wire* wire = wireToPlace.get();
    if (!start || !wire) {
        Log::Error("PinAndWireInteraction: the wire being drawn or its start pin is gone; drawing stopped");
        StopPlacingWire();
        return;
    }
    const Vec2 p = InputHelper::MouseWorldPos();
    wire->UpdateWireEndPoint(p);
    Pin* pin = pinUnderMouse.get();
    // A wire can be finished by clicking the end pin or by dragging to it and releasing. A release
    // over the start pin is ignored, so a plain click on a pin leaves the wire in hand for further
    // clicks.
    if (Input::GetMouseButtonDown(kLeft)) {
        if (!pin) {
            wire->AddAnchorPoint(p);
            return;
        }
        TryPlaceWire(start, pin);
    } else if (Input::GetMouseButtonUp(kLeft) && pin && pin != start) {
        TryPlaceWire(start, pin);
    }
}

// Expects wireToPlace to be alive, which HandleWirePlacement has just checked. An invalid pair of
// pins ends the drawing and discards the wire.
void PinAndWireInteraction::TryPlaceWire(Pin* startPin, Pin* endPin) {
    if (!Pin::IsValidConnection(startPin, endPin)) {
        StopPlacingWire();
        return;
    }
    Wire* wire = wireToPlace.get();
    // Wires may be drawn either way: starting at a chip input makes startPin the key and endPin
    // the driver, otherwise the roles swap.
    Pin* input = startPin->pinType == Pin::PinType::ChipInput ? startPin : endPin;
    Pin* output = input == startPin ? endPin : startPin;
    // The old wire goes before the new one is registered; overwriting its entry alone would leave
    // it in allWires with its connection still made.
    if (Wire* old = GetWire(input)) DestroyWire(old);
    // A connection without a wire of its own would leave the input with two drivers.
    if (input->parentPin && input->parentPin != output) Pin::RemoveConnection(input->parentPin, input);
    wire->Place(endPin);
    Pin::MakeConnection(startPin, endPin);
    allWires.push_back(wire);
    wiresByChipInputPin[input] = wire;
    // The wire is now registered, so it is let go here; otherwise a later StopPlacingWire would
    // discard a placed wire.
    wireToPlace = nullptr;
    wireStartPin = nullptr;
    currentState = State::None;
    onConnectionChanged.Invoke();
}

// The wire in hand is in neither container and has no pin connection, so discarding its node is
// enough. With no wire in hand this only resets the state.
void PinAndWireInteraction::StopPlacingWire() {
    if (Wire* wire = wireToPlace.get()) Discard(wire->node());
    wireToPlace = nullptr;
    wireStartPin = nullptr;
    currentState = State::None;
}

// Does not raise onConnectionChanged; the callers do so once their whole edit is done, so
// replacing a wire or deleting a chip reports a single change.
void PinAndWireInteraction::DestroyWire(Wire* wire) {
    const Pin* input = wire->ChipInputPin();
    // A pin already gone is no longer a key one can name: look the wire up instead.
    auto it = input ? wiresByChipInputPin.find(input)
                    : std::find_if(wiresByChipInputPin.begin(), wiresByChipInputPin.end(),
                                   [&](const auto& entry) { return entry.second == wire; });
    // The entry is erased only if it still names this wire, so another wire registered under the
    // same pin keeps its place.
    if (it != wiresByChipInputPin.end() && it->second == wire) wiresByChipInputPin.erase(it);
    std::erase(allWires, wire);
    Pin* start = wire->startPin.get();
    Pin* end = wire->endPin.get();
    if (start && end) Pin::RemoveConnection(start, end);
    if (highlightedWire == wire) highlightedWire = nullptr;
    Discard(wire->node());
}

void PinAndWireInteraction::DeleteChipWires(Chip* chip) {
    LOG_FAIL_IF(!chip, "PinAndWireInteraction: DeleteChipWires needs a chip");
    // Wires are gathered first because DestroyWire changes the connections and the map that the
    // loops below read. A wire from one of the chip's outputs to one of its own inputs is met in
    // both loops, hence the duplicate test.
    std::vector<Wire*> collected;
    auto collect = [&](const Pin* pin) {
        Wire* wire = GetWire(pin);
        if (wire && std::find(collected.begin(), collected.end(), wire) == collected.end()) collected.push_back(wire);
    };
    for (const Pin* out : chip->outputPins)
        for (const Pin* child : out->childPins) collect(child);
    for (const Pin* in : chip->inputPins)
        if (in->parentPin) collect(in);
    for (Wire* wire : collected) DestroyWire(wire);

    // The chip's pins go with it: a hover or a drawing that began on one of them ends now.
    if (Pin* hovered = pinUnderMouse.get(); hovered && hovered->chip == chip) {
        pinUnderMouse = nullptr;
        ExitPin(hovered);
    }
    if (Pin* start = wireStartPin.get(); start && start->chip == chip) StopPlacingWire();
    // Raised once for the chip, even if it had no wires.
    onConnectionChanged.Invoke();
}

}  // namespace chipsmith
