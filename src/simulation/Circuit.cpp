/*
 * Runs one instance of a chip definition, with the state of all nesting levels in flat arrays.
 * Create sizes these arrays from the definition's totals and gives each display its cells. Frame
 * is the regular entry: it updates the key code, takes at most one step, then drives the clocks
 * and constants of the root. Step interprets, records or replays, depending on the engine, the
 * debug mode and the schedule. CarryOver moves the state of matching components from an earlier
 * circuit into a newly created one.
 */
#include "simulation/Circuit.h"

#include <algorithm>
#include <limits>
#include <new>
#include <unordered_set>

#include "simulation/StepSchedule.h"

namespace chipsmith {

namespace {

// Marks a pixel cell that has had no colour written, so that ScreenPixel can tell it from a real
// value.
constexpr int32_t kUnwritten = std::numeric_limits<int32_t>::min();
// Indices into the arrays are 32-bit; a circuit beyond this does not fit in memory anyway.
constexpr uint64_t kMaxEntries = uint64_t{1} << 31;

// The first eight binary digits of a character code, the most significant digit first,
// as a keyboard shows them: codes above 255 keep their highest eight bits.
uint8_t KeyboardBits(char32_t code) {
    // Code 65 has seven digits and passes unchanged as 01000001. Code 300 is 100101100, nine
    // digits, so it is shifted right by one and gives 150.
    uint32_t value = code;
    int digits = 0;
    for (uint32_t v = value; v != 0; v >>= 1) ++digits;
    if (digits > kKeyboardBits) value >>= digits - kKeyboardBits;
    return static_cast<uint8_t>(value);
}

// Whether any chip of an instance, at any depth, is one whose step is not recorded.
bool HoldsRand(const ChipDefinition& root) {
    std::unordered_set<const ChipDefinition*> seen{&root};
    std::vector<const ChipDefinition*> pending{&root};
    while (!pending.empty()) {
        const ChipDefinition* def = pending.back();
        pending.pop_back();
        for (const ChipDefinition::Component& c : def->components()) {
            if (c.kind == ChipKind::Rand) return true;
            if (c.definition && seen.insert(c.definition).second) pending.push_back(c.definition);
        }
    }
    return false;
}

}  // namespace

// A Rand at any depth makes compilable_ false for the life of the circuit, and Step then always
// interprets. The two lists hold component indices of the root only; sources inside packaged chips
// are started by StartSources.
Circuit::Circuit(const ChipDefinition& root, RandomBits& random)
    : root_(root), random_(random), compilable_(!HoldsRand(root)), schedule_(std::make_unique<StepSchedule>()) {
    // The frame drives these every time; the root's other chips need not be looked at.
    const auto components = root_.components();
    for (uint32_t c = 0; c < components.size(); ++c) {
        const ChipKind kind = components[c].kind;
        if (kind == ChipKind::Clock) rootClocks_.push_back(c);
        if (kind == ChipKind::High || kind == ChipKind::Low || kind == ChipKind::Keyboard) rootSources_.push_back(c);
    }
}

// Defined here, where StepSchedule is a complete type, because destroying schedule_ needs its
// destructor.
Circuit::~Circuit() = default;

bool Circuit::ScheduleReady() const { return schedule_->ready(); }

// Returns null with `error` filled in when Allocate refuses; the half-built circuit is then
// released by the local pointer.
std::unique_ptr<Circuit> Circuit::Create(const ChipDefinition& root, RandomBits& random, Sentence& error) {
    std::unique_ptr<Circuit> circuit(new Circuit(root, random));
    if (!circuit->Allocate(error)) return nullptr;
    return circuit;
}

bool Circuit::Allocate(Sentence& error) {
    const std::string chips = std::to_string(root_.primitiveCount());
    // The totals saturate, so an extreme nesting still lands above the limit. Passing this test is
    // also what lets the block offsets be narrowed to 32 bits further down.
    if (root_.totalPins() >= kMaxEntries || root_.totalChips() >= kMaxEntries) {
        error = root_.name().empty()
                    ? Sentence{"Circuit_Workspace_Too_Large",
                               "the circuit of the workspace is too large to simulate: {0} chips after expansion", {chips}}
                    : Sentence{"Circuit_Too_Large", "the circuit of {0} is too large to simulate: {1} chips after expansion",
                               {root_.name(), chips}};
        return false;
    }
    try {
        values_.assign(root_.totalPins(), 0);
        chips_.assign(root_.totalChips(), ChipState{});
        debugInputs_.assign(root_.pinCount(), 0);
        // Each display gets its own cells; packaged chips hold theirs too, shown or not.
        struct Block {
            const ChipDefinition* def;
            uint32_t chipBase;
        };
        // Explicit stack over nested instances. chipBase is where an instance's chip records
        // begin, so component c of it is chips_[chipBase + c].
        std::vector<Block> blocks{{&root_, 0}};
        while (!blocks.empty()) {
            const Block block = blocks.back();
            blocks.pop_back();
            const auto components = block.def->components();
            for (uint32_t c = 0; c < components.size(); ++c) {
                ChipState& state = chips_[block.chipBase + c];
                switch (components[c].kind) {
                    case ChipKind::Screen:
                        // For a display, aux is the index of its first cell. A screen takes 96
                        // pixels of 3 cells, so the first screen starts at 0 and the second at
                        // 288.
                        state.aux = static_cast<int32_t>(pixels_.size());
                        pixels_.insert(pixels_.end(), screen::kPixels * 3, kUnwritten);
                        break;
                    case ChipKind::SegmentDisplay:
                        state.aux = static_cast<int32_t>(segments_.size());
                        segments_.insert(segments_.end(), kSegments, int8_t{-1});
                        break;
                    case ChipKind::Bus:
                        state.aux = kHighZ;
                        break;
                    case ChipKind::Custom:
                        // blockChips counts from the start of the enclosing block, so that block's
                        // base is added to get a place in chips_.
                        if (components[c].definition->hasDisplays())
                            blocks.push_back({components[c].definition,
                                              block.chipBase + static_cast<uint32_t>(components[c].blockChips)});
                        break;
                    default:
                        break;
                }
            }
        }
        stack_.reserve(64);
    } catch (const std::bad_alloc&) {
        // The size passed the limit but an allocation failed: the caller gets a message instead of
        // an exception.
        error = root_.name().empty()
                    ? Sentence{"Circuit_Workspace_No_Memory",
                               "the circuit of the workspace does not fit in memory: {0} chips after expansion", {chips}}
                    : Sentence{"Circuit_No_Memory", "the circuit of {0} does not fit in memory: {1} chips after expansion",
                               {root_.name(), chips}};
        return false;
    }
    return true;
}

// The key code is settled first because a step passes it on to the keyboards inside packaged
// chips.
void Circuit::Frame(const FrameInput& input) {
    // With no key held the code is 0. While a key is held but nothing new was typed, neither
    // branch runs and the last code stays.
    if (!input.keys.anyKeyHeld)
        keyBits_ = 0;
    else if (input.keys.typed != 0)
        keyBits_ = KeyboardBits(input.keys.typed);

    // One step per call at most, and lost time is not caught up. With minStepTime 0.05 and calls
    // at 0.03 and 0.06 after a step at 0, only the second steps, and the next wait counts from
    // 0.06.
    if (input.time - lastStepTime > minStepTime) {
        lastStepTime = input.time;
        Step();
    }
    UpdateClocks(input.deltaTime);
    // The level is driven on every frame, not just on a change, and also while debug mode or a
    // disabled clock keeps UpdateClocks from flipping it.
    RaiseClock(clockState);

    const Context root{&root_, 0, 0};
    const auto components = root_.components();
    if (!rootSources_.empty()) Settle();
    for (uint32_t c : rootSources_) {
        switch (components[c].kind) {
            case ChipKind::High:
            case ChipKind::Low:
                Drive(root, components[c].OutputPin(0), components[c].kind == ChipKind::High ? 1 : 0);
                break;
            case ChipKind::Keyboard:
                // Holding a key after its character was typed keeps the outputs as they are.
                if (!input.keys.anyKeyHeld || input.keys.typed != 0) DriveKeyboard(root, c, keyBits_);
                break;
            default:
                break;
        }
    }
}

// Recording and replaying need the compiled engine outside debug mode and a circuit without Rand.
// Until the schedule reports ready, such a step goes through RecordStep.
void Circuit::Step() {
    if (engine == Engine::Interpreter || debugMode || !compilable_) {
        InterpretStep();
    } else if (schedule_->ready()) {
        ReplayStep();
    } else {
        RecordStep();
    }
}

// The order of the phases matters: first the chips of the root are initialised, then the sources
// inside packaged chips start, and the root's input signals send their values last.
void Circuit::InterpretStep() {
    Settle();
    // Raising the frame number makes the lastFrame stamps of earlier steps stale without touching
    // each chip. outputSerial_ restarts with it, as serials are compared only within one step.
    ++frame_;
    outputSerial_ = 0;
    const Context root{&root_, 0, 0};
    if (!debugMode)
        for (uint32_t signal : root_.outputSignals()) chips_[signal].lastInit = 0;  // indicator off
    const auto components = root_.components();
    for (uint32_t c = 0; c < components.size(); ++c)
        if (!IsSignal(components[c].kind)) InitSimulationFrame(root, c);
    for (uint32_t c = 0; c < components.size(); ++c)
        if (components[c].kind == ChipKind::Custom && components[c].definition->hasSources()) StartSources(c);
    // An input signal's aux holds the value it sends into the circuit.
    for (uint32_t signal : root_.inputSignals())
        Drive(root, root_.component(signal).OutputPin(0), chips_[signal].aux);
}

void Circuit::UpdateClocks(float deltaTime) {
    if (debugMode || !clockEnabled) return;
    cycleTimeLeft -= deltaTime;
    // A long frame still flips the clock only once. With 0.1 left, a duration of 1 and a delta of
    // 0.3, the remainder is -0.2 and the next wait is a full 1, not 0.8.
    if (cycleTimeLeft < 0) {
        // The old level is driven once more before the flip; Frame drives the new one right after.
        RaiseClock(clockState);
        cycleTimeLeft = clockCycleDuration;  // the overshoot is dropped
        clockState = 1 - clockState;
    }
}

// Drives the given level, 0 or 1, on every clock of the root; a 0 lowers them.
void Circuit::RaiseClock(int state) {
    if (rootClocks_.empty()) return;
    Settle();
    const Context root{&root_, 0, 0};
    for (uint32_t c : rootClocks_) Drive(root, root_.component(c).OutputPin(0), state);
}

// Each call is half a period: two calls bring the clock back to its level. It works while debug
// mode holds UpdateClocks still, and Frame goes on driving the level chosen here.
void Circuit::DebugClockCycle() {
    clockState = 1 - clockState;
    RaiseClock(clockState);
}

// Every chip of the workspace takes its snapshot first, then all process it: the circuit moves
// on by exactly one chip delay, whatever the order.
void Circuit::DebugStep() {
    Settle();
    const Context root{&root_, 0, 0};
    for (uint32_t p = 0; p < root_.pinCount(); ++p) debugInputs_[p] = values_[p];
    const auto components = root_.components();
    // Each chip gets its inputs from the copy, so what chip 0 drives in this loop reaches chip 1
    // through debugInputs_ only on the next call.
    for (uint32_t c = 0; c < components.size(); ++c) Process(root, c, &debugInputs_[components[c].firstPin]);
}

void Circuit::DriveKeyboard(const Context& ctx, uint32_t component, uint8_t bits) {
    const ChipDefinition::Component& chip = ctx.def->component(component);
    // Output 0 carries the most significant bit: code 65, 01000001, sets outputs 1 and 7. Outputs
    // beyond the eighth are left alone, and a keyboard with fewer gets the leading bits.
    for (uint32_t k = 0; k < chip.outputCount && k < kKeyboardBits; ++k)
        Drive(ctx, chip.OutputPin(k), (bits >> (kKeyboardBits - 1 - k)) & 1);
}

// Inside packaged chips constants and keyboards have no frame of their own: at the start of
// every step keyboards drive the code of the frame and the chips that constants feed are
// initialised, so that a circuit that works in the workspace still works once packaged. A
// packaged chip whose inner outputs received something meanwhile drives its outputs, even
// when it has no inputs that would make it process.
void Circuit::StartSources(uint32_t rootComponent) {
    // One packaged chip being walked: its place in the enclosing context, its own context, the
    // next component to look at, and the output serial when it was entered.
    struct Level {
        Context outer;
        uint32_t component;
        Context inner;
        uint32_t next;
        int serialBefore;
    };
    const Context root{&root_, 0, 0};
    std::vector<Level> levels{{root, rootComponent, Inner(root, rootComponent), 0, outputSerial_}};
    while (!levels.empty()) {
        Level& level = levels.back();
        const ChipDefinition& def = *level.inner.def;
        if (level.next < def.components().size()) {
            const uint32_t c = level.next++;
            const ChipDefinition::Component& chip = def.component(c);
            // Copied because push_back below may move the stack that `level` points into.
            const Context inner = level.inner;
            switch (chip.kind) {
                case ChipKind::Keyboard:
                    DriveKeyboard(inner, c, keyBits_);
                    break;
                case ChipKind::High:
                case ChipKind::Low:
                    for (uint32_t child : def.children(chip.OutputPin(0))) {
                        const uint32_t consumer = def.pin(child).component;
                        // An output signal receives the constant directly; any other consumer is
                        // initialised, which feeds all its constant inputs together.
                        if (def.component(consumer).kind == ChipKind::OutputSignal)
                            ReceiveFixed(inner, child, chip.kind == ChipKind::High ? 1 : 0);
                        else
                            InitSimulationFrame(inner, consumer);
                    }
                    break;
                case ChipKind::Custom:
                    if (chip.definition->hasSources())
                        levels.push_back({inner, c, Inner(inner, c), 0, outputSerial_});  // `level` is stale now
                    break;
                default:
                    break;
            }
            continue;
        }
        // All components of this level are done, nested ones included, so whatever they drove
        // outwards has already had its chance to reach these output signals.
        const Level done = level;
        levels.pop_back();
        bool received = false;
        for (uint32_t signal : def.outputSignals()) {
            const ChipState& state = chips_[done.inner.chipBase + signal];
            // Both tests are needed: the frame stamp rules out earlier steps, and the serial rules
            // out values from before this level was entered. With serialBefore 4, a signal that
            // received at 6 counts and one at 3 does not.
            received = received || (state.lastFrame == frame_ && state.received > done.serialBefore);
        }
        if (!received) continue;
        // The outputs belong to the enclosing chip's pins, so they are driven in the outer
        // context. One fresh signal is enough to drive them all.
        const ChipDefinition::Component& chip = done.outer.def->component(done.component);
        for (uint32_t k = 0; k < chip.outputCount; ++k) Drive(done.outer, chip.OutputPin(k), InnerOutput(done.inner, k));
    }
}

// previousOf[c] is the index that component c of this root had in the previous circuit, or kNone
// for a new one. Timing and mode are carried over whatever matches; components without a match
// keep the state Allocate gave them.
void Circuit::CarryOver(const Circuit& previous, std::span<const uint32_t> previousOf) {
    minStepTime = previous.minStepTime;
    clockCycleDuration = previous.clockCycleDuration;
    clockEnabled = previous.clockEnabled;
    cycleTimeLeft = previous.cycleTimeLeft;
    clockState = previous.clockState;
    debugMode = previous.debugMode;
    lastStepTime = previous.lastStepTime;
    frame_ = previous.frame_;
    keyBits_ = previous.keyBits_;
    receipts_ = previous.receipts_;
    previous.Settle();

    const ChipDefinition& before = previous.root_;
    for (uint32_t c = 0; c < root_.components().size() && c < previousOf.size(); ++c) {
        const uint32_t o = previousOf[c];
        if (o == ChipDefinition::kNone || o >= before.components().size()) continue;
        const ChipDefinition::Component& now = root_.component(c);
        const ChipDefinition::Component& then = before.component(o);
        // Definitions are compared by address, so an instance of a rebuilt definition starts
        // afresh even if the circuit inside is equal. Equal definitions are what allows the nested
        // blocks to be copied whole below.
        if (now.kind != then.kind || now.definition != then.definition || now.inputCount != then.inputCount ||
            now.outputCount != then.outputCount)
            continue;
        const uint32_t pins = uint32_t{now.inputCount} + now.outputCount;
        for (uint32_t p = 0; p < pins; ++p) {
            values_[now.firstPin + p] = previous.values_[then.firstPin + p];
            debugInputs_[now.firstPin + p] = previous.debugInputs_[then.firstPin + p];
        }
        ChipState state = previous.chips_[o];
        // aux is a place in the arrays of its own circuit. The cells are copied first, then the
        // new place replaces the old one: a screen that was second, at 288, may now be first, at
        // 0.
        if (now.kind == ChipKind::Screen || now.kind == ChipKind::SegmentDisplay) {
            CopyCells(previous, now.kind, state.aux, chips_[c].aux);
            state.aux = chips_[c].aux;
        }
        chips_[c] = state;
        if (!now.definition) continue;
        const ChipDefinition& inner = *now.definition;
        // Both instances share one definition and so one layout; only where the block starts may
        // differ.
        std::copy_n(previous.values_.begin() + static_cast<ptrdiff_t>(then.blockPins), inner.totalPins(),
                    values_.begin() + static_cast<ptrdiff_t>(now.blockPins));
        // Display cells are not in the block: copy them by walking both blocks, then keep the
        // new circuit's places for them.
        std::vector<std::pair<uint32_t, int32_t>> cellPlaces;
        if (inner.hasDisplays()) {
            struct Block {
                const ChipDefinition* def;
                uint32_t before;
                uint32_t now;
            };
            // The two bases advance together: component k of a block has the same position in both
            // circuits.
            std::vector<Block> blocks{{&inner, static_cast<uint32_t>(then.blockChips), static_cast<uint32_t>(now.blockChips)}};
            while (!blocks.empty()) {
                const Block block = blocks.back();
                blocks.pop_back();
                for (uint32_t k = 0; k < block.def->components().size(); ++k) {
                    const ChipDefinition::Component& component = block.def->component(k);
                    if (component.kind == ChipKind::Screen || component.kind == ChipKind::SegmentDisplay) {
                        // The new place is noted now because the bulk copy of chip records below
                        // overwrites aux with the previous circuit's value.
                        CopyCells(previous, component.kind, previous.chips_[block.before + k].aux, chips_[block.now + k].aux);
                        cellPlaces.emplace_back(block.now + k, chips_[block.now + k].aux);
                    } else if (component.definition && component.definition->hasDisplays()) {
                        blocks.push_back({component.definition, block.before + static_cast<uint32_t>(component.blockChips),
                                          block.now + static_cast<uint32_t>(component.blockChips)});
                    }
                }
            }
        }
        std::copy_n(previous.chips_.begin() + static_cast<ptrdiff_t>(then.blockChips), inner.totalChips(),
                    chips_.begin() + static_cast<ptrdiff_t>(now.blockChips));
        for (const auto& [chip, aux] : cellPlaces) chips_[chip].aux = aux;
    }
}

// `from` and `to` are indices of first cells, in the previous circuit and in this one, and must
// belong to displays of the given kind.
void Circuit::CopyCells(const Circuit& previous, ChipKind kind, int32_t from, int32_t to) {
    if (kind == ChipKind::Screen)
        std::copy_n(previous.pixels_.begin() + from, screen::kPixels * 3, pixels_.begin() + to);
    else
        std::copy_n(previous.segments_.begin() + from, kSegments, segments_.begin() + to);
}

// Answers for screens of the root only; the component index must exist. On false, `rgb` is left as
// it was.
bool Circuit::ScreenPixel(uint32_t component, int pixel, int rgb[3]) const {
    if (root_.component(component).kind != ChipKind::Screen || pixel < 0 || pixel >= screen::kPixels) return false;
    // Three cells per pixel: pixel 5 begins 15 cells after the screen's first.
    const int32_t* cell = &pixels_[static_cast<size_t>(chips_[component].aux) + 3 * static_cast<size_t>(pixel)];
    if (cell[0] == kUnwritten) return false;
    for (int i = 0; i < 3; ++i) rgb[i] = cell[i];
    return true;
}

// The result -1 has two meanings: the request names no segment of a display, or the segment still
// has the value Allocate gave it.
int Circuit::Segment(uint32_t component, int segment) const {
    if (root_.component(component).kind != ChipKind::SegmentDisplay || segment < 0 || segment >= kSegments) return -1;
    return segments_[static_cast<size_t>(chips_[component].aux) + static_cast<size_t>(segment)];
}

}  // namespace chipsmith
