#include "ChipRecordBuilder.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/FrameScene.h"
#include "editor/projects/ChipSaver.h"
#include "editor/workspace/ChipPackage.h"

namespace chipsmith::bench {

namespace {

// A signal's pin sits this far inside its bar's edge; signals are this far apart.
constexpr float kSignalPinInset = 0.45f;
constexpr float kSignalSpacing = 0.25f;
// The bars stand at least this far from the centre (the edges of the starting area) and this far
// beyond the outermost chips, which leaves the signals' wires a lane of their own.
constexpr float kLeastBarX = FrameScene::kEditAreaWidth / 2;
constexpr float kBarBeyondGrid = 1;
// A chip's body is its name's width plus a margin; a name is about this wide per character and
// this tall.
constexpr float kNameCharWidth = 0.15f;
constexpr float kNameHeight = 0.35f;
// Room between neighbouring bodies: across it run the wires' vertical stretches, a stub this far
// from the body they leave or reach, and along the rows' gaps their horizontal stretches.
constexpr float kColumnGap = 0.6f;
constexpr float kRowGap = 0.5f;
constexpr float kStub = 0.2f;

const std::string kSignalIn = "SIGNAL IN";
const std::string kSignalOut = "SIGNAL OUT";

bool IsSignal(const SavedComponentChip& c) { return c.chipName == kSignalIn || c.chipName == kSignalOut; }

// Top to bottom, centred on the middle of the bar.
float SignalY(size_t i, size_t count) {
    return (static_cast<float>(count) - 1) / 2 * kSignalSpacing - static_cast<float>(i) * kSignalSpacing;
}

// Where the package puts pin i of m on a body sized for `pinRows` pins.
float PinY(size_t i, size_t m, size_t pinRows) {
    const float pinsHeight = static_cast<float>(pinRows) * ChipPackage::kPinSpacing;
    const float top = pinsHeight / 2 - ChipPackage::kPinRadius;
    const float bottom = ChipPackage::kPinRadius - pinsHeight / 2;
    const float t = m < 2 ? 0.5f : static_cast<float>(i) / static_cast<float>(m - 1);
    return top + (bottom - top) * t;
}

float BodyWidth(const std::string& name) {
    return kNameCharWidth * static_cast<float>(name.size()) + ChipPackage::kWidthMargin;
}

float BodyHeight(const SavedComponentChip& c) {
    const size_t rows = std::max(c.inputPins.size(), c.outputPinNames.size());
    return std::max(static_cast<float>(rows) * ChipPackage::kPinSpacing, kNameHeight + ChipPackage::kHeightMargin);
}

// The grid the placed chips of one chip file stand on, a cell per chip, sized for the largest of
// them so that no two bodies touch and the gaps between them hold the wires.
struct Grid {
    float cellWidth = 0;
    float cellHeight = 0;

    explicit Grid(const std::vector<SavedComponentChip>& components) {
        float width = 0, height = 0;
        for (const SavedComponentChip& c : components) {
            if (IsSignal(c)) continue;
            width = std::max(width, BodyWidth(c.chipName));
            height = std::max(height, BodyHeight(c));
        }
        cellWidth = width + kColumnGap;
        cellHeight = height + kRowGap;
    }
};

void AddNameOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

const PartPins& AndPins() {
    static const PartPins pins{"AND", {"A", "B"}, {"OUT"}};
    return pins;
}

const PartPins& NotPins() {
    static const PartPins pins{"NOT", {"IN"}, {"OUT"}};
    return pins;
}

ChipRecordBuilder::ChipRecordBuilder(const std::string& name, int32_t creationIndex, Color colour,
                                     std::vector<std::string> inputNames, std::vector<std::string> outputNames)
    : inputNames_(std::move(inputNames)), outputNames_(std::move(outputNames)) {
    chip_.name = name;
    chip_.creationIndex = creationIndex;
    chip_.colour = colour;
    chip_.nameColour = Color::White();
    auto& components = chip_.savedComponentChips;
    for (size_t i = 0; i < inputNames_.size(); ++i) {
        AddNameOnce(chip_.componentNameList, kSignalIn);
        components.push_back({kSignalIn, ChipSaver::TruncatedPosition(-kLeastBarX),
                              ChipSaver::TruncatedPosition(SignalY(i, inputNames_.size())), {}, {inputNames_[i]}});
    }
    for (size_t i = 0; i < outputNames_.size(); ++i) {
        AddNameOnce(chip_.componentNameList, kSignalOut);
        components.push_back({kSignalOut, ChipSaver::TruncatedPosition(kLeastBarX),
                              ChipSaver::TruncatedPosition(SignalY(i, outputNames_.size())),
                              {{outputNames_[i], -1, -1, false}}, {}});
    }
}

void ChipRecordBuilder::Drive(size_t output, Net driver) {
    SavedInputPin& pin = chip_.savedComponentChips.at(inputNames_.size() + output).inputPins.at(0);
    pin.parentChipIndex = driver.Connected() ? driver.component : -1;
    pin.parentChipOutputIndex = driver.Connected() ? driver.output : -1;
}

std::vector<Net> ChipRecordBuilder::Place(const PartPins& part, const std::vector<Net>& inputs) {
    SavedComponentChip component{part.chipName, 0, 0, {}, part.outputs};
    for (size_t j = 0; j < part.inputs.size(); ++j) {
        const Net driver = j < inputs.size() ? inputs[j] : Net{};
        component.inputPins.push_back(
            {part.inputs[j], driver.Connected() ? driver.component : -1, driver.Connected() ? driver.output : -1, false});
    }
    AddNameOnce(chip_.componentNameList, part.chipName);
    chip_.savedComponentChips.push_back(std::move(component));

    const auto index = static_cast<int32_t>(chip_.savedComponentChips.size() - 1);
    std::vector<Net> outputs;
    for (size_t k = 0; k < part.outputs.size(); ++k) outputs.push_back({index, static_cast<int32_t>(k)});
    return outputs;
}

PartPins ChipRecordBuilder::Pins() const { return {chip_.name, inputNames_, outputNames_}; }

SavedChip ChipRecordBuilder::Chip() const {
    SavedChip chip = chip_;
    auto& components = chip.savedComponentChips;
    const size_t signals = inputNames_.size() + outputNames_.size();
    const size_t placed = components.size() - signals;
    const Grid grid(components);
    // Columns and rows that give the grid about the proportions of a wide window.
    constexpr float kAspect = 16.f / 9;
    const auto columns = std::max<size_t>(
        1, static_cast<size_t>(std::ceil(std::sqrt(static_cast<float>(placed) * kAspect * grid.cellHeight / grid.cellWidth))));
    const size_t rows = std::max<size_t>(1, (placed + columns - 1) / columns);
    const float width = grid.cellWidth * static_cast<float>(columns);
    const float height = grid.cellHeight * static_cast<float>(rows);
    for (size_t k = 0; k < placed; ++k) {
        const float x = -width / 2 + grid.cellWidth * (static_cast<float>(k % columns) + 0.5f);
        const float y = height / 2 - grid.cellHeight * (static_cast<float>(k / columns) + 0.5f);
        SavedComponentChip& component = components[signals + k];
        component.posX = ChipSaver::TruncatedPosition(x);
        component.posY = ChipSaver::TruncatedPosition(y);
    }
    // The area grows to hold the grid, and the bars with their signals stand on its edges.
    const float barX = placed ? std::max(kLeastBarX, width / 2 + kBarBeyondGrid) : kLeastBarX;
    for (size_t i = 0; i < signals; ++i)
        components[i].posX = ChipSaver::TruncatedPosition(i < inputNames_.size() ? -barX : barX);
    return chip;
}

namespace {

Vec2 PinPosition(const SavedComponentChip& c, bool output, size_t pin) {
    const Vec2 at{static_cast<float>(c.posX), static_cast<float>(c.posY)};
    if (c.chipName == kSignalIn) return at + Vec2{kSignalPinInset, 0};
    if (c.chipName == kSignalOut) return at - Vec2{kSignalPinInset, 0};
    const size_t rows = std::max(c.inputPins.size(), c.outputPinNames.size());
    const size_t count = output ? c.outputPinNames.size() : c.inputPins.size();
    const float halfWidth = BodyWidth(c.chipName) / 2;
    return at + Vec2{output ? halfWidth : -halfWidth, PinY(pin, count, rows)};
}

// A wire that keeps off every body: out of the driving pin to a stub in the gap beside it, along
// that gap to the row gap above the input's chip (below the driver's row when the input is an
// interface output), along it to the stub beside the input pin, and in.
std::vector<Vec2> Route(const SavedComponentChip& driver, Vec2 from, const SavedComponentChip& input, Vec2 to,
                        const Grid& grid) {
    const float fromStub = from.x + kStub;
    const float toStub = to.x - kStub;
    float lane = to.y;
    if (!IsSignal(input))
        lane = static_cast<float>(input.posY) + grid.cellHeight / 2;
    else if (!IsSignal(driver))
        lane = static_cast<float>(driver.posY) - grid.cellHeight / 2;
    std::vector<Vec2> points;
    for (const Vec2 p : {from, Vec2{fromStub, from.y}, Vec2{fromStub, lane}, Vec2{toStub, lane}, Vec2{toStub, to.y}, to})
        if (points.empty() || points.back() != p) points.push_back(p);
    return points;
}

}  // namespace

SavedWireLayout ChipRecordBuilder::Layout(const SavedChip& chip) {
    SavedWireLayout layout;
    const auto& components = chip.savedComponentChips;
    const Grid grid(components);
    for (size_t i = 0; i < components.size(); ++i) {
        for (size_t j = 0; j < components[i].inputPins.size(); ++j) {
            const SavedInputPin& pin = components[i].inputPins[j];
            if (pin.parentChipIndex < 0) continue;
            const auto& driver = components.at(static_cast<size_t>(pin.parentChipIndex));
            const auto output = static_cast<size_t>(pin.parentChipOutputIndex);
            layout.serializableWires.push_back(
                {pin.parentChipIndex, pin.parentChipOutputIndex, static_cast<int32_t>(i), static_cast<int32_t>(j),
                 Route(driver, PinPosition(driver, true, output), components[i], PinPosition(components[i], false, j), grid)});
        }
    }
    return layout;
}

}  // namespace chipsmith::bench
