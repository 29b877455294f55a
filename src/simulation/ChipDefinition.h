#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "simulation/ChipKind.h"

namespace chipsmith {

// The circuit of one chip: its components in order, the pins of each (inputs, then outputs),
// who drives each input, whom each output drives (in connection order, which is the order
// values travel), the cyclic marks, and its interface. Built once by a DefinitionBuilder and
// never changed; every instance of the chip shares it and owns only its state (Circuit).
//
// Pins are numbered within the definition: component c's input j is pin
// `components()[c].firstPin + j`, its output k follows its inputs. An instance's state is one
// block: the values of the definition's own pins, then the blocks of its Custom components in
// component order; likewise for the per-chip records.
class ChipDefinition {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // How the step's initialisation of a chip feeds one of its input pins.
    enum class Feed : uint8_t { Driven, Cyclic, Unconnected, ConstantLow, ConstantHigh };

    struct Component {
        ChipKind kind = ChipKind::Display;
        uint16_t inputCount = 0;
        uint16_t outputCount = 0;
        uint32_t firstPin = 0;
        // The packaged chip this component instantiates (Custom only); never owned here.
        const ChipDefinition* definition = nullptr;
        // Offsets of this component's nested block in the instance block (Custom only).
        uint64_t blockPins = 0;
        uint64_t blockChips = 0;
        // Whether initialising it for a step feeds any input (cyclic, unconnected, constant).
        bool needsInit = false;

        uint32_t InputPin(uint32_t j) const { return firstPin + j; }
        uint32_t OutputPin(uint32_t k) const { return firstPin + inputCount + k; }
    };

    struct Pin {
        uint32_t component = 0;
        uint32_t driver = kNone;  // inputs: the output pin driving it
        uint32_t firstChild = 0;  // outputs: into children()
        uint32_t childCount = 0;
        bool output = false;
        bool cyclic = false;
        Feed feed = Feed::Driven;
    };

    const std::string& name() const { return name_; }
    std::span<const Component> components() const { return components_; }
    const Component& component(uint32_t c) const { return components_[c]; }
    const Pin& pin(uint32_t p) const { return pins_[p]; }
    uint32_t pinCount() const { return static_cast<uint32_t>(pins_.size()); }
    std::span<const uint32_t> children(uint32_t outputPin) const {
        const Pin& p = pins_[outputPin];
        return {children_.data() + p.firstChild, p.childCount};
    }
    // Component indices of the interface signals, in the order of the chip's pins.
    std::span<const uint32_t> inputSignals() const { return inputSignals_; }
    std::span<const uint32_t> outputSignals() const { return outputSignals_; }
    // Names of the chip's pins, from its interface signals.
    const std::vector<std::string>& inputNames() const { return inputNames_; }
    const std::vector<std::string>& outputNames() const { return outputNames_; }

    // Size of one instance's state, nested blocks included (saturating, so a nesting bomb reads
    // as huge rather than wrapping).
    uint64_t totalPins() const { return totalPins_; }
    uint64_t totalChips() const { return totalChips_; }
    // Primitive chips of one instance after expansion, interface signals not counted.
    uint64_t primitiveCount() const { return primitives_; }
    uint32_t nestingDepth() const { return depth_; }
    // Whether an instance holds constants or keyboards at any depth, which drive by themselves.
    bool hasSources() const { return hasSources_; }
    // Whether an instance holds screens or segment displays at any depth.
    bool hasDisplays() const { return hasDisplays_; }

private:
    friend class DefinitionBuilder;

    std::string name_;
    std::vector<Component> components_;
    std::vector<Pin> pins_;
    std::vector<uint32_t> children_;
    std::vector<uint32_t> inputSignals_;
    std::vector<uint32_t> outputSignals_;
    std::vector<std::string> inputNames_;
    std::vector<std::string> outputNames_;
    uint64_t totalPins_ = 0;
    uint64_t totalChips_ = 0;
    uint64_t primitives_ = 0;
    uint32_t depth_ = 0;
    bool hasSources_ = false;
    bool hasDisplays_ = false;
};

// Assembles a definition: components in order, then connections in the order they are made.
class DefinitionBuilder {
public:
    explicit DefinitionBuilder(std::string name);

    uint32_t AddPrimitive(ChipKind kind);
    // A primitive chip with the pins its template gave it. Fewer pins than its kind reads make
    // it a chip without behaviour (Display), which never reads a pin it lacks.
    uint32_t AddPrimitive(ChipKind kind, PinCounts pins);
    // `definition` must outlive every definition and circuit built on it.
    uint32_t AddCustom(const ChipDefinition& definition);

    uint32_t ComponentCount() const { return static_cast<uint32_t>(components_.size()); }
    PinCounts Pins(uint32_t component) const;
    ChipKind Kind(uint32_t component) const { return components_[component].kind; }

    // Output `output` of `driver` drives input `input` of `component`; appended to the driver's
    // children. False, changing nothing, when a pin does not exist or the input has a driver.
    bool Connect(uint32_t driver, uint32_t output, uint32_t component, uint32_t input);
    void SetCyclic(uint32_t component, uint32_t input, bool cyclic);
    bool IsCyclic(uint32_t component, uint32_t input) const;
    // The name an interface signal gives its pin of the packaged chip.
    void SetSignalName(uint32_t component, std::string name);

    // Clears every cyclic mark, then marks the pins that close feedback loops the way the
    // workspace does after a change of wiring: from each component in order, a depth-first
    // search over outputs and their children in order, marking an edge back into the start
    // component and never crossing a marked pin. Returns the components at which a loop closed.
    std::vector<uint32_t> MarkCycles();
    // The search of MarkCycles from one component, over the marks as they are; true when a
    // loop closed at it.
    bool MarkCyclesFrom(uint32_t start);

    std::unique_ptr<ChipDefinition> Build();

private:
    struct Pending {
        ChipKind kind;
        const ChipDefinition* definition;
        uint32_t firstPin;
        PinCounts pins;
    };

    uint32_t Add(ChipKind kind, const ChipDefinition* definition, PinCounts pins);
    bool Search(uint32_t start, uint32_t stamp);

    std::string name_;
    std::vector<Pending> components_;
    std::vector<uint32_t> pinComponent_;
    std::vector<uint32_t> driver_;  // per pin; inputs only
    std::vector<uint8_t> cyclic_;
    std::vector<std::vector<uint32_t>> children_;  // per pin; outputs only
    std::vector<std::string> signalNames_;         // per component
    // The search's scratch: the stamp of the search that last examined each component.
    std::vector<uint32_t> examined_;
    uint32_t searches_ = 0;
};

}  // namespace chipsmith
