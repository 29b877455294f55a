/*
 * Assembles a chip's circuit in growable lists and freezes it into a ChipDefinition. The builder
 * numbers pins as components are added, and keeps the driver, cyclic mark and child list of each
 * pin in vectors that share this numbering. Connections and marks refer to those pins, so both
 * components of a connection must be added first. MarkCycles follows the child lists to mark the
 * inputs that close loops. Build then lays out the nested blocks, sums up what the inner
 * definitions hold, and decides from drivers and marks how each input is fed.
 */
#include "simulation/ChipDefinition.h"

#include <algorithm>
#include <limits>

namespace chipsmith {

namespace {

// Adds without wrapping: a sum beyond the largest value stays at it. With a = max - 1 and b = 5, a
// exceeds max - 5, so the result is max; the test subtracts because a + b itself would already
// have wrapped.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

}  // namespace

DefinitionBuilder::DefinitionBuilder(std::string name) : name_(std::move(name)) {}

// Gives the component the next free run of pins and grows the four per-pin vectors by the same
// amount, which keeps one pin index valid in all of them. After an AND with two inputs and one
// output as the first component, pins 0 and 1 are its inputs, pin 2 is its output, and the next
// component starts at pin 3.
uint32_t DefinitionBuilder::Add(ChipKind kind, const ChipDefinition* definition, PinCounts pins) {
    const auto index = static_cast<uint32_t>(components_.size());
    const auto firstPin = static_cast<uint32_t>(pinComponent_.size());
    components_.push_back({kind, definition, firstPin, pins});
    const size_t total = size_t{pins.inputs} + pins.outputs;
    pinComponent_.insert(pinComponent_.end(), total, index);
    driver_.insert(driver_.end(), total, ChipDefinition::kNone);
    cyclic_.insert(cyclic_.end(), total, 0);
    children_.resize(children_.size() + total);
    signalNames_.emplace_back();
    return index;
}

uint32_t DefinitionBuilder::AddPrimitive(ChipKind kind) { return Add(kind, nullptr, PrimitivePinCounts(kind)); }

// Only the kind changes when pins are missing; the given pin counts stay. An AND with one input
// falls short of the two it reads, so it becomes a Display that still has that input and its
// outputs, and connections to them still work.
uint32_t DefinitionBuilder::AddPrimitive(ChipKind kind, PinCounts pins) {
    const PinCounts needs = PinsRead(kind);
    if (pins.inputs < needs.inputs || pins.outputs < needs.outputs) kind = ChipKind::Display;
    return Add(kind, nullptr, pins);
}

// The component's pins mirror the interface signals of the inner chip: its input j stands for the
// j-th entry of inputSignals(), and outputs likewise.
uint32_t DefinitionBuilder::AddCustom(const ChipDefinition& definition) {
    const PinCounts pins{static_cast<uint16_t>(definition.inputSignals().size()),
                         static_cast<uint16_t>(definition.outputSignals().size())};
    return Add(ChipKind::Custom, &definition, pins);
}

PinCounts DefinitionBuilder::Pins(uint32_t component) const { return components_[component].pins; }

bool DefinitionBuilder::Connect(uint32_t driver, uint32_t output, uint32_t component, uint32_t input) {
    if (driver >= components_.size() || component >= components_.size()) return false;
    const Pending& from = components_[driver];
    const Pending& to = components_[component];
    if (output >= from.pins.outputs || input >= to.pins.inputs) return false;
    // Outputs are numbered after the inputs: for a component at pin 3 with two inputs, output 0 is
    // pin 3 + 2 + 0 = 5.
    const uint32_t out = from.firstPin + from.pins.inputs + output;
    const uint32_t in = to.firstPin + input;
    // An input takes one driver only, while an output may drive many inputs. Both directions are
    // written together below, so driver_ and children_ agree.
    if (driver_[in] != ChipDefinition::kNone) return false;
    driver_[in] = out;
    children_[out].push_back(in);
    return true;
}

// The component and the input must exist; the index is used as given. An input number past the
// inputs would reach the mark of another pin.
void DefinitionBuilder::SetCyclic(uint32_t component, uint32_t input, bool cyclic) {
    cyclic_[components_[component].firstPin + input] = cyclic ? 1 : 0;
}

bool DefinitionBuilder::IsCyclic(uint32_t component, uint32_t input) const {
    return cyclic_[components_[component].firstPin + input] != 0;
}

void DefinitionBuilder::SetSignalName(uint32_t component, std::string name) { signalNames_[component] = std::move(name); }

// The order of the starts decides which pin is marked. With A driving B and B driving A, the
// search from A marks A's input; the search from B then stops at that marked pin, so only A is
// returned. The old marks go first because they would cut the search short in the same way.
std::vector<uint32_t> DefinitionBuilder::MarkCycles() {
    std::fill(cyclic_.begin(), cyclic_.end(), 0);
    std::vector<uint32_t> closed;
    for (uint32_t start = 0; start < components_.size(); ++start)
        if (!IsSignal(components_[start].kind) && MarkCyclesFrom(start)) closed.push_back(start);
    return closed;
}

bool DefinitionBuilder::MarkCyclesFrom(uint32_t start) {
    // Components examined by this search carry its stamp: no set to clear per start.
    examined_.resize(components_.size(), 0);
    // Stamp 0 means never examined, so when the counter wraps to 0 the old stamps are cleared and
    // counting restarts at 1. Otherwise a stale stamp could match a new search and hide components
    // from it.
    if (++searches_ == 0) {
        std::fill(examined_.begin(), examined_.end(), 0);
        searches_ = 1;
    }
    return Search(start, searches_);
}

// Depth-first search with its own stack, so a long chain of chips cannot exhaust the call stack.
// Each frame remembers which output and which child of it come next, and resumes there once the
// components pushed above it are done.
bool DefinitionBuilder::Search(uint32_t start, uint32_t stamp) {
    struct Frame {
        uint32_t component;
        uint32_t output;
        uint32_t child;
    };
    std::vector<Frame> stack{{start, 0, 0}};
    examined_[start] = stamp;
    bool hasCycle = false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Pending& chip = components_[frame.component];
        if (frame.output >= chip.pins.outputs) {
            stack.pop_back();
            continue;
        }
        const auto& children = children_[chip.firstPin + chip.pins.inputs + frame.output];
        if (frame.child >= children.size()) {
            ++frame.output;
            frame.child = 0;
            continue;
        }
        // The child index moves on before anything is pushed, since push_back may reallocate the
        // stack and leave `frame` dangling.
        const uint32_t childPin = children[frame.child++];
        const uint32_t next = pinComponent_[childPin];
        // The start is tested before the mark, so an input of the start that is already marked
        // still counts as a closed loop.
        if (next == start) {
            hasCycle = true;
            cyclic_[childPin] = 1;
        } else if (!cyclic_[childPin] && examined_[next] != stamp) {
            // One visit per component is enough, as its outputs lead to the same places by every
            // path; it also ends the search in loops that do not pass through the start.
            examined_[next] = stamp;
            stack.push_back({next, 0, 0});  // `frame` is not used after this
        }
    }
    return hasCycle;
}

// Works in two passes: components first, for block offsets and totals, then pins, which need the
// component records for needsInit. The builder's own lists are only read.
std::unique_ptr<ChipDefinition> DefinitionBuilder::Build() {
    auto def = std::make_unique<ChipDefinition>();
    def->name_ = name_;
    const size_t pinTotal = pinComponent_.size();
    def->pins_.resize(pinTotal);
    size_t childTotal = 0;
    for (const auto& c : children_) childTotal += c.size();
    def->children_.reserve(childTotal);

    // Nested blocks start after the definition's own pins and chips. With 10 own pins and two
    // Custom components of 7 and 5 pins, the blocks start at 10 and 17 and the total is 22.
    uint64_t blockPins = pinTotal;
    uint64_t blockChips = components_.size();
    uint64_t primitives = 0;
    uint32_t depth = 0;
    bool sources = false;
    bool displays = false;
    def->components_.reserve(components_.size());
    for (uint32_t c = 0; c < components_.size(); ++c) {
        const Pending& pending = components_[c];
        ChipDefinition::Component component;
        component.kind = pending.kind;
        component.inputCount = pending.pins.inputs;
        component.outputCount = pending.pins.outputs;
        component.firstPin = pending.firstPin;
        component.definition = pending.definition;
        if (pending.definition) {
            const ChipDefinition& inner = *pending.definition;
            // The offsets are taken before the sums grow by this component's block.
            component.blockPins = blockPins;
            component.blockChips = blockChips;
            blockPins = SaturatingAdd(blockPins, inner.totalPins());
            blockChips = SaturatingAdd(blockChips, inner.totalChips());
            primitives = SaturatingAdd(primitives, inner.primitiveCount());
            depth = std::max(depth, inner.nestingDepth() + 1);
            sources = sources || inner.hasSources();
            displays = displays || inner.hasDisplays();
        } else if (!IsSignal(pending.kind)) {
            primitives = SaturatingAdd(primitives, 1);
            // Clocks are left out of the sources. The flags look only at the component itself
            // here; deeper levels arrive through the inner definition's flags above.
            sources = sources || pending.kind == ChipKind::High || pending.kind == ChipKind::Low ||
                      pending.kind == ChipKind::Keyboard;
            displays = displays || pending.kind == ChipKind::Screen || pending.kind == ChipKind::SegmentDisplay;
        }
        if (pending.kind == ChipKind::InputSignal) {
            def->inputSignals_.push_back(c);
            def->inputNames_.push_back(signalNames_[c]);
        } else if (pending.kind == ChipKind::OutputSignal) {
            def->outputSignals_.push_back(c);
            def->outputNames_.push_back(signalNames_[c]);
        }
        def->components_.push_back(component);
    }

    for (uint32_t p = 0; p < pinTotal; ++p) {
        const Pending& owner = components_[pinComponent_[p]];
        ChipDefinition::Pin& pin = def->pins_[p];
        pin.component = pinComponent_[p];
        pin.output = p >= owner.firstPin + owner.pins.inputs;
        if (pin.output) {
            // Child lists are flattened into one vector. Pins are visited in order and each list
            // is appended whole, so a start and a count describe it.
            pin.firstChild = static_cast<uint32_t>(def->children_.size());
            pin.childCount = static_cast<uint32_t>(children_[p].size());
            def->children_.insert(def->children_.end(), children_[p].begin(), children_[p].end());
            continue;
        }
        pin.driver = driver_[p];
        pin.cyclic = cyclic_[p] != 0;
        // The mark outranks the driver: a marked input is fed as Cyclic even when a constant
        // drives it.
        if (pin.cyclic) {
            pin.feed = ChipDefinition::Feed::Cyclic;
        } else if (pin.driver == ChipDefinition::kNone) {
            pin.feed = ChipDefinition::Feed::Unconnected;
        } else {
            // Only a constant in this same definition counts. An input driven by any other kind,
            // Custom included, keeps the default Driven.
            const ChipKind from = components_[pinComponent_[pin.driver]].kind;
            if (from == ChipKind::High) pin.feed = ChipDefinition::Feed::ConstantHigh;
            if (from == ChipKind::Low) pin.feed = ChipDefinition::Feed::ConstantLow;
        }
        if (pin.feed != ChipDefinition::Feed::Driven) def->components_[pin.component].needsInit = true;
    }
    def->totalPins_ = blockPins;
    def->totalChips_ = blockChips;
    def->primitives_ = primitives;
    def->depth_ = depth;
    def->hasSources_ = sources;
    def->hasDisplays_ = displays;
    return def;
}

}  // namespace chipsmith
