#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/chips/AndGate.h"
#include "editor/chips/Bus.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Clock.h"
#include "editor/chips/Constant.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/InputSignal.h"
#include "editor/chips/Keyboard.h"
#include "editor/chips/NotGate.h"
#include "editor/chips/OutputSignal.h"
#include "editor/chips/Pin.h"
#include "editor/chips/RandGate.h"
#include "editor/chips/ScreenDisplay.h"
#include "editor/chips/SegmentDisplay.h"
#include "editor/chips/TriStateBuffer.h"
#include "platform/scene/Node.h"

// Chips built in code, as node trees with the right pins, for tests and benchmarks. The real
// templates (bodies, labels, meshes) are assembled by the app's scene builders.
namespace chipsmith::circuit {

// With visuals, a chip gets a box hit area sized to its pins and each pin a renderer with its
// own material and a small hit box; without, only the nodes and components the simulation
// reads (for circuits of a million chips).
struct ChipStyle {
    bool visuals = true;
};

// A chip of kind T on a new child node of `parent`: input pins "In0".. on its left edge and
// output pins "Out0".. on its right edge, child nodes in that order.
template <typename T>
T* MakeChip(Node* parent, const std::string& name, int inputs, int outputs, ChipStyle style = {});
// The same pins added to an existing chip component.
void AddPins(Chip& chip, int inputs, int outputs, ChipStyle style);

AndGate* MakeAnd(Node* parent, ChipStyle style = {});
NotGate* MakeNot(Node* parent, ChipStyle style = {});
RandGate* MakeRand(Node* parent, ChipStyle style = {});
TriStateBuffer* MakeTriState(Node* parent, ChipStyle style = {});
Constant* MakeConstant(Node* parent, bool high, ChipStyle style = {});
Clock* MakeClock(Node* parent, ChipStyle style = {});
Bus* MakeBus(Node* parent, int inputs, int outputs, ChipStyle style = {});
Keyboard* MakeKeyboard(Node* parent, ChipStyle style = {});
// A screen with its width x height pixel cells as child renderers.
ScreenDisplay* MakeScreen(Node* parent, ChipStyle style = {});
// A seven-segment display with on/off materials and one renderer node per segment.
SegmentDisplay* MakeSegmentDisplay(Node* parent, ChipStyle style = {});
// Interface signals, with an indicator renderer when styled with visuals.
InputSignal* MakeInputSignal(Node* parent, const std::string& name, ChipStyle style = {});
OutputSignal* MakeOutputSignal(Node* parent, const std::string& name, ChipStyle style = {});

// Connects an output pin to an input pin (Pin::MakeConnection).
void Wire(Pin* from, Pin* to);
inline void Wire(Chip* from, int outputIndex, Chip* to, int inputIndex) {
    Wire(from->outputPins.at(outputIndex), to->inputPins.at(inputIndex));
}

// A copy of a chip (a template) placed under `parent`.
template <typename T>
T* Place(const T& chipTemplate, Node* parent);

}  // namespace chipsmith::circuit

#include "support/circuit/CircuitBuilder.inl"
