#include "ChipRecordBuilder.h"

#include <algorithm>
#include <cmath>

#include "app/scenes/FrameScene.h"
#include "editor/projects/ChipSaver.h"
#include "editor/workspace/ChipPackage.h"

namespace chipsmith::bench {

namespace {

// The bars stand on the edges of the edit area; a signal's pin sits this far inside its bar.
constexpr float kBarX = FrameScene::kEditAreaWidth / 2;
constexpr float kSignalPinInset = 0.45f;
constexpr float kSignalSpacing = 0.25f;
// The chip grid keeps this far from the bars and from the top and bottom of the edit area.
constexpr float kGridMargin = 1;
// A chip's body is its name's width plus a margin; a name is about this wide per character.
constexpr float kNameCharWidth = 0.15f;

const std::string kSignalIn = "SIGNAL IN";
const std::string kSignalOut = "SIGNAL OUT";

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
        components.push_back({kSignalIn, ChipSaver::TruncatedPosition(-kBarX),
                              ChipSaver::TruncatedPosition(SignalY(i, inputNames_.size())), {}, {inputNames_[i]}});
    }
    for (size_t i = 0; i < outputNames_.size(); ++i) {
        AddNameOnce(chip_.componentNameList, kSignalOut);
        components.push_back({kSignalOut, ChipSaver::TruncatedPosition(kBarX),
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
    const size_t first = inputNames_.size() + outputNames_.size();
    const size_t placed = chip.savedComponentChips.size() - first;
    const float width = FrameScene::kEditAreaWidth - 2 * kGridMargin;
    const float height = FrameScene::kEditAreaHeight - 2 * kGridMargin;
    // Columns and rows in about the proportion of the edit area.
    const auto columns = std::max<size_t>(1, static_cast<size_t>(std::ceil(std::sqrt(static_cast<float>(placed) * width / height))));
    const size_t rows = std::max<size_t>(1, (placed + columns - 1) / columns);
    for (size_t k = 0; k < placed; ++k) {
        const float x = -width / 2 + width * (static_cast<float>(k % columns) + 0.5f) / static_cast<float>(columns);
        const float y = height / 2 - height * (static_cast<float>(k / columns) + 0.5f) / static_cast<float>(rows);
        SavedComponentChip& component = chip.savedComponentChips[first + k];
        component.posX = ChipSaver::TruncatedPosition(x);
        component.posY = ChipSaver::TruncatedPosition(y);
    }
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

}  // namespace

SavedWireLayout ChipRecordBuilder::Layout(const SavedChip& chip) {
    SavedWireLayout layout;
    const auto& components = chip.savedComponentChips;
    for (size_t i = 0; i < components.size(); ++i) {
        for (size_t j = 0; j < components[i].inputPins.size(); ++j) {
            const SavedInputPin& pin = components[i].inputPins[j];
            if (pin.parentChipIndex < 0) continue;
            const auto& driver = components.at(static_cast<size_t>(pin.parentChipIndex));
            layout.serializableWires.push_back(
                {pin.parentChipIndex, pin.parentChipOutputIndex, static_cast<int32_t>(i), static_cast<int32_t>(j),
                 {PinPosition(driver, true, static_cast<size_t>(pin.parentChipOutputIndex)), PinPosition(components[i], false, j)}});
        }
    }
    return layout;
}

}  // namespace chipsmith::bench
