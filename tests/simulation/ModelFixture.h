#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulation/ChipDefinition.h"
#include "simulation/Circuit.h"

// Circuits built on the model for its behaviour tests: a root circuit assembled component by
// component, packaged chips kept in a library, and readers for what a test observes.
namespace chipsmith::model {

// Random bits from a script, repeated from the start when it runs out; counts the draws.
class ScriptedBits : public RandomBits {
public:
    explicit ScriptedBits(std::vector<int> bits) : bits_(std::move(bits)) {}
    int Draw() override { return bits_[draws_++ % bits_.size()]; }
    size_t draws() const { return draws_; }

private:
    std::vector<int> bits_;
    size_t draws_ = 0;
};

// Where a value comes from: an output of a component. A net with no component stands for
// nothing, and the input it would feed stays unconnected (it reads low).
struct Net {
    uint32_t component = ChipDefinition::kNone;
    uint32_t output = 0;
    bool connected() const { return component != ChipDefinition::kNone; }
};

inline Net OutputOf(uint32_t component, uint32_t output = 0) { return {component, output}; }

inline void Wire(DefinitionBuilder& builder, Net from, uint32_t to, uint32_t input) {
    if (!from.connected()) return;
    EXPECT_TRUE(builder.Connect(from.component, from.output, to, input))
        << "output " << from.output << " of " << from.component << " to input " << input << " of " << to;
}

inline uint32_t AddWired(DefinitionBuilder& builder, ChipKind kind, const std::vector<Net>& inputs) {
    const uint32_t c = builder.AddPrimitive(kind);
    for (uint32_t j = 0; j < inputs.size(); ++j) Wire(builder, inputs[j], c, j);
    return c;
}

inline uint32_t AddWired(DefinitionBuilder& builder, const ChipDefinition& chip, const std::vector<Net>& inputs) {
    const uint32_t c = builder.AddCustom(chip);
    for (uint32_t j = 0; j < inputs.size(); ++j) Wire(builder, inputs[j], c, j);
    return c;
}

// Definitions of packaged chips; they live as long as the circuits built on them.
class Library {
public:
    const ChipDefinition& Keep(std::unique_ptr<ChipDefinition> definition) {
        definitions_.push_back(std::move(definition));
        return *definitions_.back();
    }

private:
    std::vector<std::unique_ptr<ChipDefinition>> definitions_;
};

// The inside of a packaged chip while it is built: input signals first, then output signals,
// so input signal i belongs to pin i and output signal k to output pin k.
struct Inner {
    DefinitionBuilder& builder;
    std::vector<Net> inputs;
    std::vector<uint32_t> outputs;

    void Drive(size_t output, Net net) { Wire(builder, net, outputs[output], 0); }
};

inline const ChipDefinition& Package(Library& library, const std::string& name, int inputs, int outputs,
                                     const std::function<void(Inner&)>& build) {
    DefinitionBuilder builder(name);
    Inner inner{builder, {}, {}};
    for (int i = 0; i < inputs; ++i) {
        const uint32_t signal = builder.AddPrimitive(ChipKind::InputSignal);
        builder.SetSignalName(signal, "in" + std::to_string(i));
        inner.inputs.push_back(OutputOf(signal));
    }
    for (int k = 0; k < outputs; ++k) {
        inner.outputs.push_back(builder.AddPrimitive(ChipKind::OutputSignal));
        builder.SetSignalName(inner.outputs.back(), "out" + std::to_string(k));
    }
    build(inner);
    return library.Keep(builder.Build());
}

// A packaged chip that wires each input straight to the output of the same index. It counts
// and processes by the protocol like any chip, and its outputs then show exactly the values it
// processed, so a test reads what a chip saw and when.
inline const ChipDefinition& Probe(Library& library, int pins) {
    return Package(library, "PROBE " + std::to_string(pins), pins, pins, [pins](Inner& inner) {
        for (int i = 0; i < pins; ++i) inner.Drive(static_cast<size_t>(i), inner.inputs[static_cast<size_t>(i)]);
    });
}

// A root circuit (the workspace's), built first and then run. Interface signals, chips and
// wires are added in the order the test gives; Start builds the definition and the circuit.
class Bench {
public:
    Library library;
    ScriptedBits bits{{0}};
    DefinitionBuilder builder{""};
    double time = 0;

    uint32_t Input() {
        const uint32_t c = builder.AddPrimitive(ChipKind::InputSignal);
        Index(c, inputCount_++);
        return c;
    }
    uint32_t Output(Net from = {}) {
        const uint32_t c = builder.AddPrimitive(ChipKind::OutputSignal);
        Index(c, outputCount_++);
        Wire(builder, from, c, 0);
        return c;
    }
    uint32_t Add(ChipKind kind, const std::vector<Net>& inputs = {}) { return AddWired(builder, kind, inputs); }
    uint32_t Add(const ChipDefinition& chip, const std::vector<Net>& inputs = {}) {
        return AddWired(builder, chip, inputs);
    }
    // A probe of `pins` pins fed by `inputs`, each output shown on an output signal of its own.
    struct Probed {
        uint32_t chip;
        std::vector<uint32_t> outputs;
    };
    Probed AddProbe(int pins, const std::vector<Net>& inputs = {}) {
        Probed p{Add(Probe(library, pins), inputs), {}};
        for (int k = 0; k < pins; ++k) p.outputs.push_back(Output(OutputOf(p.chip, static_cast<uint32_t>(k))));
        return p;
    }
    void Connect(Net from, uint32_t to, uint32_t input) { Wire(builder, from, to, input); }

    Circuit& Start() {
        definition_ = builder.Build();
        Sentence error;
        circuit_ = Circuit::Create(*definition_, bits, error);
        if (!circuit_) ADD_FAILURE() << error.Plain();
        return *circuit_;
    }
    Circuit& circuit() { return *circuit_; }
    const Circuit& circuit() const { return *circuit_; }
    const ChipDefinition& definition() const { return *definition_; }

    void Set(uint32_t input, int value) { circuit_->SetInputValue(signal_[input], value); }
    int Shown(uint32_t output) const { return circuit_->OutputValue(signal_[output]); }
    bool Lit(uint32_t output) const { return circuit_->OutputLit(signal_[output]); }
    std::vector<int> Shown(const std::vector<uint32_t>& outputs) const {
        std::vector<int> values;
        for (uint32_t o : outputs) values.push_back(Shown(o));
        return values;
    }
    // Whether something reached the output signal in the current step.
    bool Fed(uint32_t output) const {
        const ChipState& s = circuit_->RootChip(output);
        return s.lastFrame == circuit_->stepNumber() && s.received > 0;
    }
    // The outputs fed in the current step, in the order the values reached them.
    std::vector<uint32_t> FedInOrder(std::vector<uint32_t> outputs) const {
        std::erase_if(outputs, [this](uint32_t o) { return !Fed(o); });
        std::sort(outputs.begin(), outputs.end(), [this](uint32_t a, uint32_t b) {
            return circuit_->RootChip(a).received < circuit_->RootChip(b).received;
        });
        return outputs;
    }
    int InputPin(uint32_t component, uint32_t j) const {
        return circuit_->PinValue(definition_->component(component).InputPin(j));
    }
    int OutputPin(uint32_t component, uint32_t k = 0) const {
        return circuit_->PinValue(definition_->component(component).OutputPin(k));
    }
    // Receipts counted at a chip in the step it last counted for.
    int Count(uint32_t component) const { return circuit_->RootChip(component).received; }

    // Makes every clock chip drive `value` at once, outside the frame and within the current
    // step: a source a test can fire between the step's start and its next step.
    void Clock(int value) {
        circuit_->clockState = 1 - value;
        circuit_->DebugClockCycle();
    }
    void Frames(int count, float deltaTime, KeyboardInput keys = {}) {
        for (int i = 0; i < count; ++i) {
            time += deltaTime;
            circuit_->Frame({time, deltaTime, keys});
        }
    }

private:
    void Index(uint32_t component, uint32_t index) {
        if (signal_.size() <= component) signal_.resize(component + 1, 0);
        signal_[component] = index;
    }

    uint32_t inputCount_ = 0;
    uint32_t outputCount_ = 0;
    std::vector<uint32_t> signal_;  // per component: its index among the root's signals
    std::unique_ptr<ChipDefinition> definition_;
    std::unique_ptr<Circuit> circuit_;
};

}  // namespace chipsmith::model
