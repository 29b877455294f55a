/*
 * Assembles chips as node trees: a chip component on a node, pins on child nodes and, where the
 * style asks for them, renderers and hit boxes. The builders written out here switch the node off,
 * add the component, fill in its fields and pins and only then switch it on, so that the chip is
 * not active half built. Keep that order when adding a field. Screen pixels and display segments
 * get renderers whatever the style, because the component's own lists hold them.
 */
#include "support/circuit/CircuitBuilder.h"

#include <algorithm>
#include <memory>

#include "editor/tools/MeshShapeCreator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider2D.h"

namespace chipsmith::circuit {

namespace {

// The mesh is made on the first call and shared by all later renderers; it is const because a
// change would show in each of them.
std::shared_ptr<const Mesh> QuadMesh() {
    static std::shared_ptr<const Mesh> quad = [] {
        std::shared_ptr<Mesh> mesh;
        MeshShapeCreator::CreateQuadMesh(mesh);
        return std::shared_ptr<const Mesh>(mesh);
    }();
    return quad;
}

MeshRenderer* AddRenderer(Node* node, Color colour) {
    auto* renderer = node->AddComponent<MeshRenderer>();
    renderer->SetMesh(QuadMesh());
    renderer->material().color = colour;
    return renderer;
}

constexpr float pinSpacing = 0.3f;
constexpr float chipWidth = 1.0f;

// Centres the column on the chip's origin with pin 0 on top: three pins sit at 0.3, 0 and -0.3,
// two at 0.15 and -0.15, and a single one at 0.
float PinY(int i, int count) { return (static_cast<float>(count - 1) / 2 - static_cast<float>(i)) * pinSpacing; }

Pin* AddPin(Chip& chip, Pin::PinType type, int i, int count, ChipStyle style) {
    const bool input = type == Pin::PinType::ChipInput;
    Node* node = chip.node().AddChild((input ? "In" : "Out") + std::to_string(i));
    node->SetLocalPosition({(input ? -chipWidth : chipWidth) / 2, PinY(i, count), 0});
    if (style.visuals) {
        AddRenderer(node, Color::Black());
        node->AddComponent<BoxCollider2D>();
    }
    Pin* pin = node->AddComponent<Pin>();
    pin->pinType = type;
    pin->chip = &chip;
    // The index counts within the pin's own list, inputs and outputs apart, and equals its place
    // there as AddPins appends in the same order.
    pin->index = i;
    pin->pinName = node->name;
    return pin;
}

}  // namespace

// Expects a chip without pins, since indices and names start from 0 on each call. Inputs are added
// first, which fixes the order of the child nodes.
void AddPins(Chip& chip, int inputs, int outputs, ChipStyle style) {
    for (int i = 0; i < inputs; ++i) chip.inputPins.push_back(AddPin(chip, Pin::PinType::ChipInput, i, inputs, style));
    for (int i = 0; i < outputs; ++i) chip.outputPins.push_back(AddPin(chip, Pin::PinType::ChipOutput, i, outputs, style));
    // A chip that already has a box keeps it, as the signals do. Otherwise the box reaches one
    // spacing beyond the outermost pins: 2 inputs and 1 output make 2 rows and a height of 2 * 0.3
    // + 0.3 = 0.9. The minimum of one row gives a chip without pins a height of 0.6.
    if (style.visuals && !chip.node().GetComponent<BoxCollider2D>()) {
        auto* box = chip.node().AddComponent<BoxCollider2D>();
        const int rows = std::max({inputs, outputs, 1});
        box->SetSize({chipWidth, static_cast<float>(rows) * pinSpacing + pinSpacing});
    }
}

AndGate* MakeAnd(Node* parent, ChipStyle style) { return MakeChip<AndGate>(parent, "AND", 2, 1, style); }
NotGate* MakeNot(Node* parent, ChipStyle style) { return MakeChip<NotGate>(parent, "NOT", 1, 1, style); }
RandGate* MakeRand(Node* parent, ChipStyle style) { return MakeChip<RandGate>(parent, "RAND", 1, 1, style); }
TriStateBuffer* MakeTriState(Node* parent, ChipStyle style) {
    return MakeChip<TriStateBuffer>(parent, "TRI-STATE BUFFER", 2, 1, style);
}
Clock* MakeClock(Node* parent, ChipStyle style) { return MakeChip<Clock>(parent, "CLOCK", 0, 1, style); }
Keyboard* MakeKeyboard(Node* parent, ChipStyle style) { return MakeChip<Keyboard>(parent, "KEY", 0, 8, style); }

Constant* MakeConstant(Node* parent, bool high, ChipStyle style) {
    Node* node = parent->AddChild("CONSTANT");
    node->SetActive(false);
    auto* constant = node->AddComponent<Constant>();
    constant->chipName = "CONSTANT";
    // Set before the node is switched on, so the constant is not active with another level.
    constant->high = high;
    if (style.visuals) constant->meshRenderer = AddRenderer(node, Color::White());
    AddPins(*constant, 0, 1, style);
    node->SetActive(true);
    return constant;
}

Bus* MakeBus(Node* parent, int inputs, int outputs, ChipStyle style) {
    Node* node = parent->AddChild("BUS");
    node->SetActive(false);
    auto* bus = node->AddComponent<Bus>();
    bus->chipName = "BUS";
    if (style.visuals) bus->meshRenderer = AddRenderer(node, Color::White());
    AddPins(*bus, inputs, outputs, style);
    node->SetActive(true);
    return bus;
}

ScreenDisplay* MakeScreen(Node* parent, ChipStyle style) {
    Node* node = parent->AddChild("SCREEN");
    node->SetActive(false);
    auto* screen = node->AddComponent<ScreenDisplay>();
    screen->chipName = "SCREEN";
    // The pins are added before "Pixels", so they are the first twelve children of the node.
    AddPins(*screen, 12, 0, style);
    Node* cells = node->AddChild("Pixels");
    for (int i = 0; i < screen->width * screen->height; ++i) {
        Node* cell = cells->AddChild("Pixel" + std::to_string(i));
        // Row by row from the top left, in the order of the pixels list: at a width of 4, pixel 6
        // is in column 2 of row 1, at (0.2, -0.1).
        cell->SetLocalPosition({static_cast<float>(i % screen->width) * 0.1f, -static_cast<float>(i / screen->width) * 0.1f, 0});
        screen->pixels.push_back(AddRenderer(cell, Color::Black()));
    }
    node->SetActive(true);
    return screen;
}

SegmentDisplay* MakeSegmentDisplay(Node* parent, ChipStyle style) {
    Node* node = parent->AddChild("7SEG DISP");
    node->SetActive(false);
    auto* display = node->AddComponent<SegmentDisplay>();
    display->chipName = "7SEG DISP";
    display->on = Material::Make({1, 0.2f, 0.2f, 1});
    display->off = Material::Make({0.2f, 0.2f, 0.2f, 1});
    AddPins(*display, 7, 0, style);
    for (int i = 0; i < 7; ++i) {
        Node* segment = node->AddChild("Segment" + std::to_string(i));
        // Does not go through AddRenderer, which colours a material per renderer: the seven
        // segments start out sharing the display's one `off` material.
        auto* renderer = segment->AddComponent<MeshRenderer>();
        renderer->SetMesh(QuadMesh());
        renderer->SetSharedMaterial(display->off);
        display->leds.push_back(renderer);
    }
    node->SetActive(true);
    return display;
}

namespace {

template <typename T>
T* MakeSignal(Node* parent, const std::string& name, int inputs, int outputs, ChipStyle style) {
    Node* node = parent->AddChild(name);
    node->SetActive(false);
    T* signal = node->AddComponent<T>();
    signal->chipName = name;
    signal->signalName = name;
    if (style.visuals) {
        signal->indicatorRenderer = AddRenderer(node, Color::Black());
        // Added before AddPins, which then finds a box and does not add one sized to the pins.
        node->AddComponent<BoxCollider2D>();
    }
    AddPins(*signal, inputs, outputs, style);
    // Replaces the "In0" or "Out0" that AddPins gave as pin name; the pin's node keeps that name.
    for (Pin* pin : signal->inputPins) pin->pinName = name;
    for (Pin* pin : signal->outputPins) pin->pinName = name;
    node->SetActive(true);
    return signal;
}

}  // namespace

InputSignal* MakeInputSignal(Node* parent, const std::string& name, ChipStyle style) {
    InputSignal* signal = MakeSignal<InputSignal>(parent, name, 0, 1, style);
    // Type and side are set once MakeSignal has already switched the node on, so code that runs on
    // activation cannot rely on them.
    signal->pinType = ChipSignal::PinType::Input;
    signal->side = ChipSignal::Side::Left;
    return signal;
}

// The mirror image of an input signal: one input pin, no output pin, and the right side.
OutputSignal* MakeOutputSignal(Node* parent, const std::string& name, ChipStyle style) {
    OutputSignal* signal = MakeSignal<OutputSignal>(parent, name, 1, 0, style);
    signal->pinType = ChipSignal::PinType::Output;
    signal->side = ChipSignal::Side::Right;
    return signal;
}

void Wire(Pin* from, Pin* to) { Pin::MakeConnection(from, to); }

}  // namespace chipsmith::circuit
