/*
 * Builds, under one holder node, the node trees that the workspace's pins, packages, built-in
 * chips and interface signals are copied from. BuildChipTemplates fills a ChipTemplates step by
 * step and passes it on while it is still incomplete: the pin and the outline material must be set
 * first, because AddBody, BuildChip and BuildSignal read them from it. A chip gets its body, then
 * its pins, and its package is sized last, from the pins it then has. Segment and pixel displays
 * get their extra quads afterwards, through the Body that BuildChip hands back.
 */
#include "app/scenes/ChipTemplates.h"

#include <string>
#include <type_traits>

#include "app/scenes/SceneStyle.h"
#include "editor/chips/AndGate.h"
#include "editor/chips/Bus.h"
#include "editor/chips/Clock.h"
#include "editor/chips/Constant.h"
#include "editor/chips/Display.h"
#include "editor/chips/InputSignal.h"
#include "editor/chips/Keyboard.h"
#include "editor/chips/NotGate.h"
#include "editor/chips/OutputSignal.h"
#include "editor/chips/Palette.h"
#include "editor/chips/Pin.h"
#include "editor/chips/RandGate.h"
#include "editor/chips/ScreenDisplay.h"
#include "editor/chips/SegmentDisplay.h"
#include "editor/chips/TriStateBuffer.h"
#include "editor/tools/MeshShapeCreator.h"
#include "editor/workspace/ChipPackage.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

using namespace scene_style;

namespace {

using Names = std::vector<std::string>;

Pin* BuildPinTemplate(Node& holder) {
    Node* node = holder.AddChild("Pin");
    node->layer = kPinLayer;
    AddDisc(*node, Color::Black());
    // A circle: one point with a radius, scaled with the pin.
    auto* collider = node->AddComponent<EdgeCollider2D>();
    collider->SetPoints({{0, 0}, {0, 0}});
    // Half a unit before scaling, so the scale of Pin::diameter set below turns it into half the
    // pin's diameter.
    collider->SetEdgeRadius(0.5f);
    auto* pin = node->AddComponent<Pin>();
    node->SetLocalScale({Pin::diameter, Pin::diameter, 1});
    return pin;
}

// Copies the pin template under the chip and enters the copy in the chip's input or output list.
// The order of the calls decides the pin indices: for TRISTATE, DATA becomes input 0 and ENABLE
// input 1, while OUT is output 0, as the two lists count separately.
Pin* AddPin(Chip& chip, const Pin& pinTemplate, Pin::PinType type, const std::string& name, Vec3 localPosition) {
    Node* node = Instantiate(pinTemplate.node(), &chip.node());
    node->name = name.empty() ? "Pin" : "Pin " + name;
    node->SetLocalPosition(localPosition);
    auto* pin = node->GetComponent<Pin>();
    pin->pinType = type;
    pin->chip = &chip;
    pin->pinName = name;
    auto& list = type == Pin::PinType::ChipInput ? chip.inputPins : chip.outputPins;
    // Read before the push, so the index is the pin's own place in the list; after the push it
    // would be one too high.
    pin->index = static_cast<int>(list.size());
    list.push_back(pin);
    return pin;
}

// A body with its name, sized to its pins by its package.
struct Body {
    // These pointers lead into the chip's node tree and let a caller adjust the body after
    // BuildChip is done; the struct owns none of them.
    Node* node;
    ChipPackage* package;
    MeshRenderer* renderer;
    TextLabel* label;
};

// Adds outline, coloured plate and name as three child nodes, and a ChipPackage on the node itself
// that refers to them. A larger z lies further back: the outline at 0.005 is behind the plate at
// 0, and the name at -0.01 is in front. It reads t.bodyOutline and t.pin, so both must be set
// before the first call. Nothing is sized here.
Body AddBody(Node& node, const std::string& name, Color colour, const ChipTemplates& t) {
    Node* outline = node.AddChild("Outline");
    outline->SetLocalPosition({0, 0, 0.005f});  // just behind the body
    AddQuad(*outline, Color::Black())->SetSharedMaterial(t.bodyOutline);
    Node* container = node.AddChild("Body");
    MeshRenderer* renderer = AddQuad(*container, colour);
    Node* labelNode = node.AddChild("Name");
    labelNode->SetLocalPosition({0, 0, -0.01f});
    auto* label = labelNode->AddComponent<TextLabel>();
    label->text = name;
    label->color = kChipNameColour;
    label->fontSize = ChipPackage::kNameFontSize;
    auto* package = node.AddComponent<ChipPackage>();
    package->nameText = label;
    package->container = container;
    package->outline = outline;
    package->chipPinTemplate = t.pin;
    return {&node, package, renderer, label};
}

template <typename T>
T* BuildChip(Node& holder, const ChipTemplates& t, const std::string& name, const Names& inputs,
             const Names& outputs, Color colour, Body* bodyOut = nullptr) {
    Node* node = holder.AddChild(name);
    node->layer = kChipLayer;
    node->AddComponent<BoxCollider2D>();
    T* chip = node->AddComponent<T>();
    chip->chipName = name;
    // Decided at compile time: for a T that does not derive from BuiltinChip the assignment is
    // dropped, so such a type need not have a packageColour.
    if constexpr (std::is_base_of_v<BuiltinChip, T>) chip->packageColour = colour;
    Body body = AddBody(*node, name, colour, t);
    body.package->builtinChip = true;
    // Pins start at the chip's origin; the package is sized only after both loops, when the lists
    // are full.
    for (const auto& in : inputs) AddPin(*chip, *t.pin, Pin::PinType::ChipInput, in, {});
    for (const auto& out : outputs) AddPin(*chip, *t.pin, Pin::PinType::ChipOutput, out, {});
    // Sized now as well as on every copy, so the template itself has its real bounds.
    body.package->SetSizeAndSpacing(*chip);
    // Callers that need the body's renderer or label pass bodyOut; the others leave it null and
    // the Body is dropped.
    if (bodyOut) *bodyOut = body;
    return chip;
}

// An interface signal: an indicator disc on the bar's edge, a short stub of wire and the pin,
// which faces into the work area.
template <typename T>
T* BuildSignal(Node& holder, const ChipTemplates& t, const std::string& name, Pin::PinType pinType) {
    Node* node = holder.AddChild(name);
    node->layer = kSignalLayer;
    node->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    T* signal = node->AddComponent<T>();
    signal->chipName = name;
    signal->palette = SharedPalette();
    // The pin's type is seen from the signal, which is itself a chip: an input of the circuit
    // sends its value on through an output pin, so ChipOutput means the input signal on the left
    // side.
    const bool input = pinType == Pin::PinType::ChipOutput;
    signal->pinType = input ? ChipSignal::PinType::Input : ChipSignal::PinType::Output;
    signal->side = input ? ChipSignal::Side::Left : ChipSignal::Side::Right;
    // The sign that mirrors the layout: the left signal's stub and pin lie towards positive x, the
    // right one's towards negative x.
    const float inward = input ? 1.f : -1.f;

    Node* indicator = node->AddChild("Indicator");
    indicator->SetLocalScale({0.4f, 0.4f, 1});
    signal->indicatorRenderer = AddDisc(*indicator, SharedPalette()->offCol);
    Node* stub = node->AddChild("Wire");
    // Centred at 0.3 and scaled to 0.3, a unit quad reaches from 0.15 to 0.45: it begins under the
    // indicator and ends at the pin's centre. The positive z keeps it behind both.
    stub->SetLocalPosition({inward * 0.3f, 0, 0.01f});
    stub->SetLocalScale({0.3f, 0.05f, 1});
    signal->wireRenderer = AddQuad(*stub, Color::Black());
    // The pin has an empty name, so its node is just called "Pin". It is the signal's only pin and
    // has index 0 in its list.
    Pin* pin = AddPin(*signal, *t.pin, pinType, "", {inward * 0.45f, 0, -0.05f});
    signal->pinRenderer = pin->node().GetComponent<MeshRenderer>();
    return signal;
}

// Adds the seven quads of the digit to a finished chip. They go into display.leds in the order a
// to g, the same order as the chip's input pins A to G, so a segment and its pin share an index.
void AddSegments(SegmentDisplay& display, Body& body) {
    display.on = MakeMaterial({0.95f, 0.2f, 0.2f, 1});
    display.off = MakeMaterial({0.25f, 0.08f, 0.08f, 1});
    // Moves the name above the digit, whose top edge is at 0.42 + 0.035 = 0.455.
    body.label->node().SetLocalPosition({0, 0.62f, -0.01f});
    // Segments a to g: top, top right, bottom right, bottom, bottom left, top left, middle.
    struct Segment { Vec3 position; Vec3 scale; };
    // Width and height of half the digit, and the thickness. An upright segment is 0.42 long and
    // centred at 0.21 or -0.21, so it runs from the middle bar to the top or bottom one; at x =
    // 0.225 or -0.225 it stands at the bars' ends.
    const float w = 0.45f, h = 0.42f, t = 0.07f;
    const Segment segments[] = {
        {{0, h, -0.02f}, {w, t, 1}},          {{w / 2, h / 2, -0.02f}, {t, h, 1}},
        {{w / 2, -h / 2, -0.02f}, {t, h, 1}}, {{0, -h, -0.02f}, {w, t, 1}},
        {{-w / 2, -h / 2, -0.02f}, {t, h, 1}}, {{-w / 2, h / 2, -0.02f}, {t, h, 1}},
        {{0, 0, -0.02f}, {w, t, 1}},
    };
    const char* names = "abcdefg";
    for (int i = 0; i < 7; ++i) {
        Node* led = body.node->AddChild(std::string("Segment ") + names[i]);
        led->SetLocalTransform(segments[i].position, 0, segments[i].scale);
        auto* renderer = led->AddComponent<MeshRenderer>();
        renderer->SetMesh(MeshShapeCreator::Quad());
        // The segments start unlit and share one material, so a change to display.off shows on
        // each segment that still uses it.
        renderer->SetSharedMaterial(display.off);
        display.leds.push_back(renderer);
    }
}

// Adds one quad for each pixel, row by row from the top left, so the pixel at (col, row) is
// screen.pixels[row * width + col]. Swapping the loops would change that index.
void AddPixels(ScreenDisplay& screen, Body& body) {
    body.label->node().SetLocalPosition({0, 1.2f, -0.01f});
    const float cell = 0.085f;
    Node* grid = body.node->AddChild("Pixels");
    grid->SetLocalPosition({0, 0, -0.02f});
    for (int row = 0; row < screen.height; ++row)
        for (int col = 0; col < screen.width; ++col) {
            Node* pixel = grid->AddChild("Pixel");
            // Centres the grid on the chip: with a width of 4 the columns lie at -1.5, -0.5, 0.5
            // and 1.5 cells, so at x = -0.1275 to 0.1275. For y the row is subtracted, which puts
            // row 0 at the top.
            const float x = (static_cast<float>(col) - (screen.width - 1) / 2.f) * cell;
            const float y = ((screen.height - 1) / 2.f - static_cast<float>(row)) * cell;
            // Nine tenths of a cell leaves a thin gap between neighbouring pixels.
            pixel->SetLocalTransform({x, y, 0}, 0, {cell * 0.9f, cell * 0.9f, 1});
            auto* renderer = AddQuad(*pixel, Color::White());
            screen.pixels.push_back(renderer);
        }
}

}  // namespace

ChipTemplates BuildChipTemplates(Node& holder) {
    ChipTemplates t;
    // Comes first, as the bodies and pins below take t.pin; the outline material follows before
    // the first AddBody for the same reason.
    t.pin = BuildPinTemplate(holder);
    t.bodyOutline = MakeMaterial(kBackground);

    Node* packageNode = holder.AddChild("Chip Package");
    packageNode->layer = kChipLayer;
    packageNode->AddComponent<BoxCollider2D>();
    // The plain package template has an empty name, no pins and no size of its own yet; only its
    // ChipPackage is kept.
    t.package = AddBody(*packageNode, "", {0.3f, 0.3f, 0.3f, 1}, t).package;

    const Color gate{0.16f, 0.44f, 0.78f, 1}, io{0.28f, 0.62f, 0.38f, 1}, source{0.78f, 0.52f, 0.16f, 1};
    const Color display{0.22f, 0.22f, 0.26f, 1}, line{0.45f, 0.45f, 0.5f, 1};
    auto& chips = t.builtinChips;
    chips.push_back(BuildChip<AndGate>(holder, t, "AND", {"A", "B"}, {"OUT"}, gate));
    chips.push_back(BuildChip<NotGate>(holder, t, "NOT", {"IN"}, {"OUT"}, {0.72f, 0.2f, 0.25f, 1}));
    chips.push_back(BuildChip<TriStateBuffer>(holder, t, "TRISTATE", {"DATA", "ENABLE"}, {"OUT"}, gate));

    Body busBody{};
    Names busIns, busOuts;
    // The name's number equals the pin's index: "IN 3" is input 3 and "OUT 3" is output 3.
    for (int i = 0; i < 8; ++i) {
        busIns.push_back("IN " + std::to_string(i));
        busOuts.push_back("OUT " + std::to_string(i));
    }
    auto* bus = BuildChip<Bus>(holder, t, "BUS", busIns, busOuts, line, &busBody);
    // BuildChip does not set these fields, so the bus gets its body's renderer and the shared
    // palette here.
    bus->meshRenderer = busBody.renderer;
    bus->palette = SharedPalette();
    chips.push_back(bus);

    // HIGH is built before LOW, and the list keeps that order.
    for (bool high : {true, false}) {
        Body body{};
        auto* constant = BuildChip<Constant>(holder, t, high ? "HIGH" : "LOW", {}, {"OUT"}, source, &body);
        constant->high = high;
        constant->meshRenderer = body.renderer;
        constant->palette = SharedPalette();
        chips.push_back(constant);
    }
    chips.push_back(BuildChip<Clock>(holder, t, "CLOCK", {}, {"CLK"}, source));
    chips.push_back(BuildChip<RandGate>(holder, t, "RAND", {"IN"}, {"OUT"}, source));
    // The highest bit comes first: B7 is output 0 and B0 is output 7.
    chips.push_back(BuildChip<Keyboard>(holder, t, "KEY", {},
                                        {"B7", "B6", "B5", "B4", "B3", "B2", "B1", "B0"}, io));

    Body segmentBody{};
    auto* segments = BuildChip<SegmentDisplay>(holder, t, "7SEG DISP", {"A", "B", "C", "D", "E", "F", "G"}, {},
                                               display, &segmentBody);
    AddSegments(*segments, segmentBody);
    chips.push_back(segments);

    Body screenBody{};
    // The inputs' indices follow this list: X0 to X3 are 0 to 3, Y0 to Y2 are 4 to 6, R, G and B
    // are 7 to 9, WRITE is 10 and CLEAR is 11.
    auto* screen = BuildChip<ScreenDisplay>(
        holder, t, "SCREEN", {"X0", "X1", "X2", "X3", "Y0", "Y1", "Y2", "R", "G", "B", "WRITE", "CLEAR"}, {}, display,
        &screenBody);
    AddPixels(*screen, screenBody);
    chips.push_back(screen);

    chips.push_back(BuildChip<Display>(holder, t, "SYMB", {}, {}, {0.35f, 0.35f, 0.4f, 1}));

    // The signals are kept twice, in fields of their own and at the end of the list. A loop over
    // builtinChips meets them too.
    t.inputSignal = BuildSignal<InputSignal>(holder, t, "SIGNAL IN", Pin::PinType::ChipOutput);
    t.outputSignal = BuildSignal<OutputSignal>(holder, t, "SIGNAL OUT", Pin::PinType::ChipInput);
    chips.push_back(t.inputSignal);
    chips.push_back(t.outputSignal);
    return t;
}

}  // namespace chipsmith
