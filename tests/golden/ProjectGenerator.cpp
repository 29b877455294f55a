/*
 * Grows a random project of nested logic chips from a seed and turns it into save files.
 * GenerateProject makes the chips one after another, the top chip last, and gives each new
 * ChipBuilder the list of finished ones, so a chip can only hold chips made before it. The builder
 * works on component indices: interface pins come first, parts are appended, and later steps
 * rewire, reorder, mark loops and draw wires. Random choices draw from one Dice seeded once, so
 * adding, removing or swapping a draw changes what follows it. CountFeatures tells what a finished
 * project contains, while ProjectFiles and WriteFiles turn it into JSON text on disk.
 */
#include "golden/ProjectGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "golden/Dice.h"

namespace chipsmith::golden {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSignalIn = "SIGNAL IN";
constexpr const char* kSignalOut = "SIGNAL OUT";
constexpr const char* kClockInputName = "CLOCK";  // the input a saved clock becomes
constexpr double kInputBarX = -6.25;
constexpr double kOutputBarX = 6.25;
// Both budgets count built-in components, those inside nested chips included. They are applied
// through CanUse, when AddBlock looks for chips it may place. Built-in blocks and the mandatory
// instance are added without asking, so a chip can end above its budget.
constexpr int kPackagedGateBudget = 60;
constexpr int kTopGateBudget = 300;

// The pins of the built-in chips, by name, as their templates have them.
struct BuiltinPins {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

// Null means the kind is not in the table, which AddPart takes as the name of a chip built
// earlier. The two signal kinds give null as well, so Depth and Gates ask IsSignal first. The
// pointer stays valid because the static table is filled on the first call and not changed
// afterwards.
const BuiltinPins* FindBuiltin(const std::string& kind) {
    static const std::map<std::string, BuiltinPins> table = [] {
        std::map<std::string, BuiltinPins> t;
        t["AND"] = {{"A", "B"}, {"OUT"}};
        t["NOT"] = {{"IN"}, {"OUT"}};
        t["TRISTATE"] = {{"DATA", "ENABLE"}, {"OUT"}};
        BuiltinPins bus;
        for (int i = 0; i < 8; ++i) {
            bus.inputs.push_back("IN " + std::to_string(i));
            bus.outputs.push_back("OUT " + std::to_string(i));
        }
        t["BUS"] = bus;
        t["HIGH"] = {{}, {"OUT"}};
        t["LOW"] = {{}, {"OUT"}};
        t["CLOCK"] = {{}, {"CLK"}};
        t["RAND"] = {{"IN"}, {"OUT"}};
        // Output indices follow this order, so output 0 of a KEY is B7 and output 7 is B0.
        t["KEY"] = {{}, {"B7", "B6", "B5", "B4", "B3", "B2", "B1", "B0"}};
        t["7SEG DISP"] = {{"A", "B", "C", "D", "E", "F", "G"}, {}};
        t["SCREEN"] = {{"X0", "X1", "X2", "X3", "Y0", "Y1", "Y2", "R", "G", "B", "WRITE", "CLEAR"}, {}};
        t["SYMB"] = {{}, {}};
        return t;
    }();
    const auto it = table.find(kind);
    return it == table.end() ? nullptr : &it->second;
}

bool IsSignal(const GenComponent& c) { return c.kind == kSignalIn || c.kind == kSignalOut; }

// What a chip built earlier offers to the chips after it.
struct ChipInfo {
    std::string name;
    std::vector<std::string> inputNames;
    std::vector<std::string> outputNames;
    // Built-in components inside, nested chips counted in full, so placing an instance adds its
    // whole content to the chip that holds it.
    int gates = 0;
    int depth = 1;             // 1 for a chip of built-in components only
    bool clockInput = false;   // its last input is the "CLOCK" of a saved clock
};

// One output of one component, both given as indices within the chip under construction. The
// default of -1 in both stands for an open pin and ends up in the saved file in that form.
struct Source {
    int component = -1;
    int output = -1;
};

// Children of every output, in the order the loader connects them: by component, then by pin.
using ChildLists = std::map<std::pair<int, int>, std::vector<std::pair<int, int>>>;

// Turns the links round: pins store their driver, and the result lists, for a {component, output}
// key, the {component, pin} pairs it feeds. Open pins are skipped, and an output that feeds
// nothing has no entry, so a lookup has to allow for a missing key.
ChildLists Children(const GenChip& chip) {
    ChildLists children;
    for (int i = 0; i < static_cast<int>(chip.components.size()); ++i) {
        const auto& inputs = chip.components[static_cast<size_t>(i)].inputs;
        for (int j = 0; j < static_cast<int>(inputs.size()); ++j) {
            const GenInput& in = inputs[static_cast<size_t>(j)];
            if (in.driver >= 0) children[{in.driver, in.driverOutput}].push_back({i, j});
        }
    }
    return children;
}

// Snaps a coordinate to the 0.25 grid: 1.3 becomes 5.2, rounds to 5 and gives 1.25. A value such
// as -0.1 rounds to negative zero, which would show up in the JSON as "-0.0".
double Quarter(double value) {
    const double q = std::round(value * 4) / 4;
    return q == 0 ? 0.0 : q;  // never -0
}

// Builds one chip: interface, components block by block, feedback, then marks and wires.
class ChipBuilder {
public:
    // The dice, the options and the list of earlier chips are held by reference and must outlive
    // the builder. mustUse is an index into that list, or -1 for no mandatory chip. A maxDepthUsed
    // of 0 rules out optional instances, because depths start at 1.
    ChipBuilder(Dice& dice, const GeneratorOptions& options, bool top, const std::vector<ChipInfo>& earlier,
                int mustUse, int maxDepthUsed, bool dropMark)
        : dice_(dice),
          options_(options),
          top_(top),
          earlier_(earlier),
          mustUse_(mustUse),
          maxDepthUsed_(maxDepthUsed),
          dropMark_(dropMark) {}

    // Good for one call per builder: the counters and the pool are not reset, and the chip is
    // moved out at the end. The order of the steps matters, since each works on the indices and
    // drivers the earlier ones left. info is filled for the chips that will hold this one.
    GenChip Build(const std::string& name, int creationIndex, ChipInfo& info) {
        chip_.name = name;
        chip_.creationIndex = creationIndex;
        // Each channel is one of 0, 0.25, 0.5, 0.75 and 1. A braced list is evaluated from left to
        // right, so the three draws always land in the same channels.
        chip_.colour = {Level(), Level(), Level(), 1.f};
        chip_.nameColour = dice_.Chance(70) ? std::array<float, 4>{1, 1, 1, 1} : std::array<float, 4>{0, 0, 0, 1};

        const int inputs = top_ ? dice_.Range(1, 6) : dice_.Range(1, 5);
        const bool clockInput = dice_.Chance(top_ ? 8 : 20);
        const int outputs = top_ ? dice_.Range(2, 6) : dice_.Range(1, 4);
        AddInterface(inputs, clockInput, outputs);
        // Components below this index are the interface and keep their places to the end; parts
        // start here. Feedback, reordering and placement all begin at this index and would
        // otherwise disturb the pins that info reports.
        firstPart_ = static_cast<int>(chip_.components.size());
        if (clockInput) AddPart("CLOCK", {});  // the clock that was saved; it drives nothing now

        const int blocks = top_ ? dice_.Range(4, 12) : dice_.Range(2, 8);
        // Drawn even when there is no mandatory chip. The block at that position is then an
        // ordinary one.
        const int mandatoryAt = dice_.Below(blocks);
        for (int b = 0; b < blocks; ++b) {
            if (b == mandatoryAt && mustUse_ >= 0)
                AddInstance(static_cast<size_t>(mustUse_));
            else
                AddBlock();
        }
        // Feedback comes before UseClockInput because rewiring could take away the one pin that
        // hung on the CLOCK input. ConnectOutputs comes after both, so that an interface output
        // fed by CLOCK does not pass for a part using it.
        if (dice_.Chance(35)) AddFeedback(dice_.Range(1, 2));
        if (clockInput) UseClockInput();
        ConnectOutputs();
        // Inside a packaged chip a reordered loop may put its mark on a one-input gate, which is
        // then never started: now and then only.
        if (dice_.Chance(top_ ? 35 : 12)) Reorder();
        // Which pin of a loop gets the mark depends on the component order, so marking has to wait
        // for Reorder. Had it run earlier, the marks would travel with their components and could
        // sit on a pin that is no longer on the loop's first one.
        MarkCycles(chip_);
        if (dropMark_) DropMark();
        if (top_ && dice_.Chance(12)) AddStrobe();
        PlaceParts();
        DrawWires();

        info.name = name;
        // An interface component carries its name on its single pin: a SIGNAL IN on its output, a
        // SIGNAL OUT on its input. Index order becomes pin order on instances of this chip, which
        // puts the CLOCK input last.
        for (int i = 0; i < firstPart_; ++i) {
            const GenComponent& c = chip_.components[static_cast<size_t>(i)];
            if (c.kind == kSignalIn) info.inputNames.push_back(c.outputs[0]);
            if (c.kind == kSignalOut) info.outputNames.push_back(c.inputs[0].name);
        }
        info.gates = gates_;
        info.depth = depth_;
        info.clockInput = clockInput;
        return std::move(chip_);
    }

private:
    float Level() { return static_cast<float>(dice_.Below(5)) * 0.25f; }

    // count must not exceed six, the length of every style list. In the replacement below, the
    // right side of the assignment is evaluated first, so the new text is drawn before the
    // position it goes to.
    std::vector<std::string> Names(int count, bool inputs) {
        static const std::vector<std::vector<std::string>> inputStyles{
            {"A", "B", "C", "D", "E", "F"}, {"D0", "D1", "D2", "D3", "D4", "D5"}, {"X", "Y", "Z", "W", "V", "U"}};
        static const std::vector<std::vector<std::string>> outputStyles{
            {"Q", "R", "S", "T", "U", "V"}, {"OUT 0", "OUT 1", "OUT 2", "OUT 3", "OUT 4", "OUT 5"}, {"Y", "Z", "P", "N", "M", "L"}};
        const auto& style = dice_.Pick(inputs ? inputStyles : outputStyles);
        std::vector<std::string> names(style.begin(), style.begin() + count);
        // Names are the user's text: quotes and letters beyond ASCII are written as they are.
        if (count > 0 && dice_.Chance(8)) names[static_cast<size_t>(dice_.Below(count))] = dice_.Chance(50) ? "ÜBER" : "SEL \"hi\"";
        return names;
    }

    // Inputs take indices 0 to inputs - 1, then comes the CLOCK input if there is one, then the
    // outputs. Pins stand 1.5 apart around the middle: three inputs sit at 1.5, 0 and -1.5, and a
    // CLOCK input one step lower at -3. Inputs go into the pool at once, so the first block
    // already has something to connect to.
    void AddInterface(int inputs, bool clockInput, int outputs) {
        inputs_ = inputs;
        const auto inNames = Names(inputs, true);
        for (int i = 0; i < inputs; ++i) {
            GenComponent c{kSignalIn, kInputBarX, 0.75 * (inputs - 1) - 1.5 * i, {}, {inNames[static_cast<size_t>(i)]}};
            pool_.push_back({static_cast<int>(chip_.components.size()), 0});
            chip_.components.push_back(std::move(c));
        }
        if (clockInput) {
            // Made at save time below the other inputs, and the last of them.
            clockInput_ = static_cast<int>(chip_.components.size());
            chip_.components.push_back({kSignalIn, kInputBarX, -0.75 * (inputs - 1) - 1.5, {}, {kClockInputName}});
            pool_.push_back({clockInput_, 0});
        }
        const auto outNames = Names(outputs, false);
        for (int i = 0; i < outputs; ++i) {
            // Left open for now, since there are no parts yet; ConnectOutputs chooses the driver.
            GenInput pin{outNames[static_cast<size_t>(i)], -1, -1, false};
            chip_.components.push_back({kSignalOut, kOutputBarX, 0.75 * (outputs - 1) - 1.5 * i, {pin}, {}});
        }
    }

    // Nothing, now and then; otherwise mostly one of the latest outputs, so chains grow deep.
    Source PickSource(int unconnectedPercent) {
        if (pool_.empty() || dice_.Chance(unconnectedPercent)) return {};
        const int recent = std::min<int>(4, static_cast<int>(pool_.size()));
        // Counts back from the end of the pool. With ten entries the draw is 0 to 3 and the index
        // 9 down to 6; with two entries only those two are in reach.
        if (dice_.Chance(55)) return pool_[pool_.size() - 1 - static_cast<size_t>(dice_.Below(recent))];
        return dice_.Pick(pool_);
    }

    // Two drivers for a gate, tried once more when they came out the same (a gate of one
    // signal with itself says little; the same-driver block makes those on purpose).
    std::pair<Source, Source> PickTwo(int unconnectedPercent) {
        // Two open picks also compare equal and trigger the retry. Only b is drawn again, and just
        // once, so the pair can still end up alike or open.
        const Source a = PickSource(unconnectedPercent);
        Source b = PickSource(unconnectedPercent);
        if (b.component == a.component && b.output == a.output) b = PickSource(unconnectedPercent);
        return {a, b};
    }

    // Appends a component and returns its index, which holds until Reorder runs. kind must be a
    // built-in or the name of a chip in earlier_, since the search counts on finding it. Drivers
    // go to pins by position: pins without one stay open, and drivers beyond the last pin are
    // ignored.
    int AddPart(const std::string& kind, const std::vector<Source>& drivers) {
        GenComponent c;
        c.kind = kind;
        if (const BuiltinPins* pins = FindBuiltin(kind)) {
            for (const auto& n : pins->inputs) c.inputs.push_back({n, -1, -1, false});
            c.outputs = pins->outputs;
            ++gates_;
        } else {
            const ChipInfo& info = *std::find_if(earlier_.begin(), earlier_.end(), [&](const ChipInfo& i) { return i.name == kind; });
            for (const auto& n : info.inputNames) c.inputs.push_back({n, -1, -1, false});
            c.outputs = info.outputNames;
            gates_ += info.gates;
            // A chip lies one level above its deepest part: holding instances of depth 1 and 3
            // makes it 4.
            depth_ = std::max(depth_, info.depth + 1);
        }
        for (size_t j = 0; j < drivers.size() && j < c.inputs.size(); ++j) {
            c.inputs[j].driver = drivers[j].component;
            c.inputs[j].driverOutput = drivers[j].output;
        }
        chip_.components.push_back(std::move(c));
        return static_cast<int>(chip_.components.size()) - 1;
    }

    // Puts an output where PickSource can find it. Blocks call this once their parts exist, so a
    // picked driver comes earlier in the list than the part it feeds. Loops therefore need a step
    // that sets a driver by hand.
    void Offer(int part, int output = 0) { pool_.push_back({part, output}); }

    // gates_ is the running total, so the answer can change from block to block: a chip of 25
    // gates fits a packaged chip that has 35 so far, but not one that has 36.
    bool CanUse(const ChipInfo& info) const { return info.depth <= maxDepthUsed_ && gates_ + info.gates <= Budget(); }
    int Budget() const { return top_ ? kTopGateBudget : kPackagedGateBudget; }

    // Drivers are collected before the instance is added, because LiveClock may append a CLOCK and
    // that has to come first in the list. When the pin is not tied to a clock, it is picked like
    // the others, with a small chance of staying open.
    void AddInstance(size_t which) {
        const ChipInfo& info = earlier_[which];
        std::vector<Source> drivers;
        for (size_t j = 0; j < info.inputNames.size(); ++j) {
            const bool clockPin = info.clockInput && j + 1 == info.inputNames.size();
            if (clockPin && top_ && dice_.Chance(60)) {
                drivers.push_back({LiveClock(), 0});
                continue;
            }
            drivers.push_back(PickSource(6));
        }
        const int part = AddPart(info.name, drivers);
        for (int o = 0; o < static_cast<int>(info.outputNames.size()); ++o) Offer(part, o);
    }

    // Instances share one clock until the clock block in AddBlock resets liveClock_. The clock is
    // not offered here, so other parts can pick it only when that block does so.
    int LiveClock() {
        if (liveClock_ < 0) liveClock_ = AddPart("CLOCK", {});
        return liveClock_;
    }

    // Draws one kind of block by weight and adds it. The usable chips are worked out anew each
    // time because the gate count has grown since the last block. A weight of 0 switches a choice
    // off, which also keeps the instance entry from picking out of an empty list.
    void AddBlock() {
        const bool sources = top_ || options_.sourcesInPackagedChips;
        std::vector<size_t> usable;
        for (size_t i = 0; i < earlier_.size(); ++i)
            if (CanUse(earlier_[i])) usable.push_back(i);
        struct Choice {
            int weight;
            std::function<void()> add;
        };
        const std::vector<Choice> choices{
            {5, [&] {
                 const auto [a, b] = PickTwo(5);
                 Offer(AddPart("AND", {a, b}));
             }},
            // An open input of a packaged chip's gate is fed only once another input arrives,
            // so a NOT there with its input open waits for ever, and so does what it drives.
            {6, [&] { Offer(AddPart("NOT", {PickSource(top_ ? 5 : 1)})); }},
            {2, [&] {
                 Source s = PickSource(0);
                 Offer(AddPart("AND", {s, s}));
             }},
            {7, [&] {
                 const auto [a, b] = PickTwo(3);
                 Offer(Nand(a, b));
             }},
            {4, [&] { AddXor(); }},
            {2, [&] { Offer(AddPart("RAND", {PickSource(0)})); }},
            {2, [&] { AddBusGroup(); }},
            {usable.empty() ? 0 : 7, [&] {
                 // Mostly the latest chips, which are the deepest.
                 const size_t k = dice_.Chance(60) ? usable.back() : dice_.Pick(usable);
                 AddInstance(k);
             }},
            {2, [&] { AddLatch(); }},
            // Inside a packaged chip a ring is never started: nothing outside reaches it.
            {top_ ? 2 : 1, [&] { AddRing(); }},
            {2, [&] { AddDisplay(); }},
            {sources ? 2 : 0, [&] { Offer(AddPart(dice_.Chance(50) ? "HIGH" : "LOW", {})); }},
            {sources ? 1 : 0, [&] {
                 const int key = AddPart("KEY", {});
                 // The same bit can be offered twice, which only makes it more likely to be
                 // picked.
                 for (int n = dice_.Range(1, 3); n > 0; --n) Offer(key, dice_.Below(8));
             }},
            {top_ ? 2 : 0, [&] {
                 liveClock_ = -1;  // a clock of its own
                 Offer(LiveClock());
             }},
        };
        // The roll walks down the list, taking off the weights it passes. A roll of 12 loses 5 for
        // the AND and 6 for the NOT, and the 1 left is below 2, so the same-driver AND is added.
        // The roll is below the total, so some choice is always reached.
        int total = 0;
        for (const Choice& c : choices) total += c.weight;
        int roll = dice_.Below(total);
        for (const Choice& c : choices) {
            if (roll < c.weight) {
                c.add();
                return;
            }
            roll -= c.weight;
        }
    }

    // Returns the NOT, whose output 0 is the NAND of a and b. The AND inside is not offered, so
    // PickSource cannot return it.
    int Nand(Source a, Source b) { return AddPart("NOT", {{AddPart("AND", {a, b}), 0}}); }

    // Four NANDs.
    void AddXor() {
        // With a = 1 and b = 0, both is 1, left is NAND(1, 1) = 0, right is NAND(0, 1) = 1, and
        // the last gate gives NAND(0, 1) = 1. With a = b = 1, both is 0, left and right are 1, and
        // the result is 0.
        const auto [a, b] = PickTwo(0);
        const Source both{Nand(a, b), 0};
        // One statement each: the order of a call's arguments is the compiler's.
        const Source left{Nand(a, both), 0};
        const Source right{Nand(b, both), 0};
        Offer(Nand(left, right));
    }

    // Tri-state buffers onto some lines of a bus, its other lines left open.
    void AddBusGroup() {
        const int drivers = dice_.Range(2, 4);
        // Shuffling all eight and keeping the first few gives distinct lines, so no buffer
        // overwrites another's place in busDrivers.
        std::vector<int> lines{0, 1, 2, 3, 4, 5, 6, 7};
        dice_.Shuffle(lines);
        lines.resize(static_cast<size_t>(drivers));
        const Source enable = PickSource(0);
        Source inverse;
        if (drivers == 2 && dice_.Chance(50)) {
            inverse = {AddPart("NOT", {enable}), 0};  // a two-way selector
        }
        std::vector<Source> busDrivers(8);
        for (int d = 0; d < drivers; ++d) {
            // In a selector the second buffer takes the inverted enable, so one of the two drives
            // the bus at a time. Otherwise the buffers after the first draw their own enables, and
            // several may drive at once.
            const Source en = d == 1 && inverse.component >= 0 ? inverse : d == 0 ? enable : PickSource(0);
            busDrivers[static_cast<size_t>(lines[static_cast<size_t>(d)])] = {AddPart("TRISTATE", {PickSource(3), en}), 0};
        }
        // Every line of a bus carries the same value: one or two of them are offered.
        const int bus = AddPart("BUS", busDrivers);
        Offer(bus, dice_.Below(8));
        if (dice_.Chance(30)) Offer(bus, dice_.Below(8));
    }

    // Two cross-coupled NAND gates.
    void AddLatch() {
        // The second input stays open for now, because the gate that will feed it is not built
        // yet.
        const int andA = AddPart("AND", {PickSource(0), {}});
        const int notA = AddPart("NOT", {{andA, 0}});
        const int andB = AddPart("AND", {PickSource(0), {notA, 0}});
        const int notB = AddPart("NOT", {{andB, 0}});
        // Closes the loop once notB is known. The component is looked up by index since AddPart
        // may have moved the vector's storage, and the pin name is given again because the whole
        // pin is replaced. The cyclic flag is left to MarkCycles.
        chip_.components[static_cast<size_t>(andA)].inputs[1] = {"B", notB, 0, false};
        Offer(notA);
        Offer(notB);
    }

    // One NOT gate feeding itself, or three in a ring.
    void AddRing() {
        const int length = dice_.Chance(50) ? 1 : 3;
        // Starts open and is fed by the last gate once that exists. With a length of 1 the loop
        // below does not run, last stays equal to first, and the gate drives itself.
        const int first = AddPart("NOT", {});
        int last = first;
        for (int i = 1; i < length; ++i) last = AddPart("NOT", {{last, 0}});
        chip_.components[static_cast<size_t>(first)].inputs[0].driver = last;
        chip_.components[static_cast<size_t>(first)].inputs[0].driverOutput = 0;
        Offer(last);
    }

    void AddDisplay() {
        // Displays have no outputs and offer nothing, so the pool is unchanged. SYMB has no inputs
        // either, and no drivers are drawn for it.
        const int which = dice_.Below(3);
        const std::string kind = which == 0 ? "SCREEN" : which == 1 ? "7SEG DISP" : "SYMB";
        std::vector<Source> drivers;
        for (size_t j = 0; j < FindBuiltin(kind)->inputs.size(); ++j) drivers.push_back(PickSource(25));
        AddPart(kind, drivers);
    }

    // The pins the saved clock drove now hang on the "CLOCK" input; make sure there is one.
    void UseClockInput() {
        // One pin on the input is enough and leaves the chip as it is. The interface outputs are
        // scanned too, but they are still open at this point.
        for (const GenComponent& c : chip_.components)
            for (const GenInput& in : c.inputs)
                if (in.driver == clockInput_) return;
        std::vector<GenInput*> pins;
        for (size_t i = static_cast<size_t>(firstPart_); i < chip_.components.size(); ++i)
            for (GenInput& in : chip_.components[i].inputs) pins.push_back(&in);
        // Happens when the parts are all without inputs, such as clocks, constants or keys. The
        // NOT is offered so that ConnectOutputs can show it.
        if (pins.empty()) {
            Offer(AddPart("NOT", {{clockInput_, 0}}));
            return;
        }
        // Takes the pin from whatever drove it before. The pointers hold because no component is
        // added between collecting and using them.
        GenInput* pin = dice_.Pick(pins);
        pin->driver = clockInput_;
        pin->driverOutput = 0;
    }

    // Inputs driven from components placed after them, or from themselves: loops, mostly.
    // The mark falls on the rewired pin, the loop's first component in the list. Inside a
    // packaged chip only components with another input are rewired: a component whose inputs
    // are all marked or open is never started there, and nor is anything it drives.
    void AddFeedback(int count) {
        // Rewiring adds no components, so the range stays the same for all rounds. A later round
        // may pick the same pin again and replace the earlier link.
        const int end = static_cast<int>(chip_.components.size());
        for (int n = 0; n < count; ++n) {
            std::vector<std::pair<int, int>> pins;
            for (int i = firstPart_; i < end; ++i) {
                const auto& inputs = chip_.components[static_cast<size_t>(i)].inputs;
                if (!top_ && inputs.size() < 2) continue;
                for (int j = 0; j < static_cast<int>(inputs.size()); ++j) pins.push_back({i, j});
            }
            if (pins.empty()) return;
            const auto [i, j] = dice_.Pick(pins);
            // The candidates start at the component itself, which allows direct feedback. The list
            // is empty when this component and those after it have no outputs, and the round then
            // changes nothing.
            std::vector<Source> later;
            for (int d = i; d < end; ++d)
                for (int o = 0; o < static_cast<int>(chip_.components[static_cast<size_t>(d)].outputs.size()); ++o)
                    later.push_back({d, o});
            if (later.empty()) continue;
            const Source s = dice_.Pick(later);
            GenInput& pin = chip_.components[static_cast<size_t>(i)].inputs[static_cast<size_t>(j)];
            pin.driver = s.component;
            pin.driverOutput = s.output;
        }
    }

    // Mostly what the last components make, each output something else; sometimes anything,
    // an input included. The first output always shows something: a chip whose outputs all
    // hang open says nothing, and nor does any chip built on it.
    void ConnectOutputs() {
        // Collects up to eight different part outputs, newest first. Interface inputs are left out
        // here, but the fallback draws from the whole pool and can still connect one straight
        // through.
        std::vector<Source> late;
        for (size_t p = pool_.size(); p-- > 0 && late.size() < 8;) {
            const Source s = pool_[p];
            const bool seen = std::any_of(late.begin(), late.end(), [&](const Source& l) {
                return l.component == s.component && l.output == s.output;
            });
            if (s.component >= firstPart_ && !seen) late.push_back(s);
        }
        dice_.Shuffle(late);
        bool first = true;
        for (int i = 0; i < firstPart_; ++i) {
            GenComponent& c = chip_.components[static_cast<size_t>(i)];
            if (c.kind != kSignalOut) continue;
            Source s;
            // The first output skips the draw for staying open. Its fallback pick needs a pool
            // that is not empty, which holds because a chip has at least one input.
            if (first || !dice_.Chance(8)) {
                if (!late.empty() && dice_.Chance(75)) {
                    // Removing the entry keeps two outputs from getting the same source out of
                    // this list. The fallback pick gives no such promise.
                    s = late.back();
                    late.pop_back();
                } else {
                    s = dice_.Pick(pool_);
                }
            }
            c.inputs[0].driver = s.component;
            c.inputs[0].driverOutput = s.output;
            first = false;
        }
    }

    // Places the components in another order than the wiring's, as a user who placed the
    // later stages first would have.
    void Reorder() {
        const int parts = static_cast<int>(chip_.components.size()) - firstPart_;
        std::vector<int> order(static_cast<size_t>(parts));
        for (int i = 0; i < parts; ++i) order[static_cast<size_t>(i)] = firstPart_ + i;
        dice_.Shuffle(order);
        // Maps old indices to new ones. With firstPart_ 3 and a shuffled order of 5, 3, 4, old 5
        // becomes 3, old 3 becomes 4 and old 4 becomes 5, so a pin driven by 5 is now driven by 3.
        // Pool entries and liveClock_ are not translated and must not be used after this.
        std::vector<int> newIndex(chip_.components.size());
        for (int i = 0; i < firstPart_; ++i) newIndex[static_cast<size_t>(i)] = i;
        std::vector<GenComponent> reordered(chip_.components.begin(), chip_.components.begin() + firstPart_);
        for (int k = 0; k < parts; ++k) {
            newIndex[static_cast<size_t>(order[static_cast<size_t>(k)])] = firstPart_ + k;
            reordered.push_back(chip_.components[static_cast<size_t>(order[static_cast<size_t>(k)])]);
        }
        for (GenComponent& c : reordered)
            for (GenInput& in : c.inputs)
                if (in.driver >= 0) in.driver = newIndex[static_cast<size_t>(in.driver)];
        chip_.components = std::move(reordered);
    }

    // A loop left unmarked, as in a file saved before its last wire was checked. Everything
    // on the loop then waits for itself, and so does everything it drives.
    void DropMark() {
        // Collects the marked pins and clears one at random. A chip without marks is left alone,
        // and no draw is made for it.
        std::vector<GenInput*> marked;
        for (GenComponent& c : chip_.components)
            for (GenInput& in : c.inputs)
                if (in.cyclic) marked.push_back(&in);
        if (!marked.empty()) dice_.Pick(marked)->cyclic = false;
    }

    // An output that receives a value only in the steps where a RAND draws: its gate waits
    // for a latch nobody starts (its loop is left unmarked, so it never processes), and it
    // processes early only on the RAND's second drive. In the other steps the output keeps
    // its value and shows dark. Added after the marks, at the end of the list.
    void AddStrobe() {
        const int first = static_cast<int>(chip_.components.size());
        // Names its driver before that exists: first + 1 is the index the next AddPart returns.
        // Putting another part between the two calls would break the loop.
        const int latch = AddPart("NOT", {{first + 1, 0}});
        AddPart("NOT", {{latch, 0}});
        const int rand = AddPart("RAND", {{dice_.Below(inputs_), 0}});  // an interface input
        const int gate = AddPart("AND", {{rand, 0}, {latch, 0}});
        const int shown = AddPart("NOT", {{gate, 0}});
        // Takes over the last interface output. A top chip has at least two, so the first one
        // keeps the driver ConnectOutputs gave it.
        for (int i = firstPart_; i-- > 0;) {
            GenComponent& c = chip_.components[static_cast<size_t>(i)];
            if (c.kind != kSignalOut) continue;
            c.inputs[0] = {c.inputs[0].name, shown, 0, false};
            return;
        }
    }

    void PlaceParts() {
        for (size_t i = static_cast<size_t>(firstPart_); i < chip_.components.size(); ++i) {
            const int k = static_cast<int>(i) - firstPart_;
            // Fills rows of seven with a little jitter. Part 8 falls in column 1 of row 1, so x is
            // -3.0 and y 1.75, each plus 0, 0.25 or 0.5.
            chip_.components[i].x = Quarter(-4.5 + 1.5 * (k % 7) + 0.25 * dice_.Below(3));
            chip_.components[i].y = Quarter(3.0 - 1.25 * (k / 7) + 0.25 * dice_.Below(3));
        }
    }

    // One drawn wire per connection, in the order the user drew them; a few drawn from their
    // input end, and now and then one missing from the layout (the reopening then draws it
    // straight).
    void DrawWires() {
        const bool dropSome = dice_.Chance(10);
        for (int i = 0; i < static_cast<int>(chip_.components.size()); ++i) {
            const GenComponent& c = chip_.components[static_cast<size_t>(i)];
            for (int j = 0; j < static_cast<int>(c.inputs.size()); ++j) {
                const GenInput& in = c.inputs[static_cast<size_t>(j)];
                if (in.driver < 0 || (dropSome && dice_.Chance(30))) continue;
                const GenComponent& d = chip_.components[static_cast<size_t>(in.driver)];
                // A wire starts 0.75 to the right of the driver and ends 0.75 to the left of the
                // driven component, so PlaceParts must have run before.
                const std::array<float, 2> from{static_cast<float>(Quarter(d.x + 0.75)), static_cast<float>(d.y)};
                const std::array<float, 2> to{static_cast<float>(Quarter(c.x - 0.75)), static_cast<float>(c.y)};
                GenWire wire{in.driver, in.driverOutput, i, j, {from}, false};
                // No bend gives a straight line, one bend goes level to the middle and then slants
                // to the input, and two bends make a step with an upright part at mid.
                const int bends = dice_.Below(3);
                const float mid = static_cast<float>(Quarter((from[0] + to[0]) / 2));
                if (bends >= 1) wire.anchors.push_back({mid, from[1]});
                if (bends >= 2) wire.anchors.push_back({mid, to[1]});
                wire.anchors.push_back(to);
                if (dice_.Chance(20)) {
                    std::reverse(wire.anchors.begin(), wire.anchors.end());
                    // The ends swap along with the anchors, so the "from" side is now the input
                    // pin. The braces build a complete new wire before the assignment, so the
                    // anchors can be moved out of the old one.
                    wire = {i, j, in.driver, in.driverOutput, std::move(wire.anchors), true};
                }
                chip_.wires.push_back(std::move(wire));
            }
        }
        dice_.Shuffle(chip_.wires);
    }

    Dice& dice_;
    const GeneratorOptions& options_;
    const bool top_;
    const std::vector<ChipInfo>& earlier_;
    const int mustUse_;
    const int maxDepthUsed_;
    const bool dropMark_;
    GenChip chip_;
    // Outputs open to picking, oldest first. The order matters, as PickSource and ConnectOutputs
    // favour the end. An output offered twice is twice as likely in an even pick.
    std::vector<Source> pool_;
    int inputs_ = 0;  // interface inputs, the CLOCK input of a saved clock not counted
    int firstPart_ = 0;
    int clockInput_ = -1;
    int liveClock_ = -1;
    int gates_ = 0;
    int depth_ = 1;
};

nlohmann::ordered_json Number(float value) {
    // The shortest decimal form of the float, as the editor writes single-precision values.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Reading the digits back as a double makes the JSON show them unchanged: 0.1f prints as 0.1,
    // where a direct widening would show 0.10000000149011612.
    double widened = 0;
    std::from_chars(digits, end, widened);
    return widened;
}

nlohmann::ordered_json Colour(const std::array<float, 4>& c) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["r"] = Number(c[0]);
    o["g"] = Number(c[1]);
    o["b"] = Number(c[2]);
    o["a"] = Number(c[3]);
    return o;
}

std::string Pretty(const nlohmann::ordered_json& document) { return document.dump(4) + "\n"; }

// Levels of nesting from the named chip down, 1 when it holds only built-ins or is not found. The
// recursion ends because generated chips hold only earlier chips, and memo saves working out a
// shared chip again.
int Depth(const GenProject& project, const std::string& name, std::map<std::string, int>& memo) {
    if (const auto it = memo.find(name); it != memo.end()) return it->second;
    int depth = 1;
    for (const GenChip& chip : project.chips)
        if (chip.name == name)
            for (const GenComponent& c : chip.components)
                if (!IsSignal(c) && !FindBuiltin(c.kind)) depth = std::max(depth, Depth(project, c.kind, memo) + 1);
    return memo[name] = depth;
}

// Counts built-in components through all levels. A chip used twice counts twice, so remembering
// which chips were visited and skipping them would give a wrong total.
int Gates(const GenProject& project, const std::string& name) {
    int gates = 0;
    for (const GenChip& chip : project.chips)
        if (chip.name == name)
            for (const GenComponent& c : chip.components)
                gates += IsSignal(c) ? 0 : FindBuiltin(c.kind) ? 1 : Gates(project, c.kind);
    return gates;
}

}  // namespace

GenProject GenerateProject(uint64_t seed, const GeneratorOptions& options) {
    Dice dice(seed);
    GenProject project;
    project.name = "G" + std::to_string(seed);
    static const std::vector<std::string> words{"MIX",   "LATCH", "TICK", "FLIP", "SEL",  "ROUTE",
                                                "COUNT", "PULSE", "BANK", "GLUE", "CELL", "STAGE"};

    // A chain of chips, each holding the one before it, with chips beside the chain that hold
    // no deeper chip than the chain has reached.
    const int nesting = dice.Range(1, 5);
    std::vector<bool> chain(static_cast<size_t>(nesting), true);
    // The position can be anywhere from the front to the end. Two chain chips and one extra may
    // give {true, false, true}.
    for (int extra = dice.Range(0, 2); extra > 0; --extra)
        chain.insert(chain.begin() + dice.Below(static_cast<int>(chain.size()) + 1), false);

    // One chip in a few projects keeps a loop unmarked; more would leave most projects waiting.
    const int unmarked = dice.Chance(15) ? dice.Below(static_cast<int>(chain.size()) + 1) : -1;
    std::vector<ChipInfo> infos;
    int creationIndex = dice.Range(0, 3);
    int lastChain = -1;
    int chainDepth = 0;
    for (size_t k = 0; k <= chain.size(); ++k) {
        const bool top = k == chain.size();
        const std::string name = dice.Pick(words) + (top ? " TOP" : " " + std::to_string(k + 1));
        const bool inChain = !top && chain[k];
        // For {true, false, true} the limits are 0, 0 and 1, then 2 for the top chip. The chain
        // chips come out with depths 1 and 2, the one beside them with 1, and the top chip with 3,
        // because the mandatory instance is always as deep as the limit.
        const int maxDepthUsed = top ? chainDepth : inChain ? chainDepth : std::max(chainDepth - 1, 0);
        ChipInfo info;
        ChipBuilder builder(dice, options, top, infos, inChain || top ? lastChain : -1, maxDepthUsed,
                            static_cast<int>(k) == unmarked);
        project.chips.push_back(builder.Build(name, creationIndex, info));
        creationIndex += dice.Chance(75) ? 1 : 2;
        if (inChain) {
            // The index this chip gets when it is pushed below, which the next chain chip or the
            // top chip takes as its mandatory part.
            lastChain = static_cast<int>(infos.size());
            chainDepth = info.depth;
        }
        infos.push_back(std::move(info));
    }
    return project;
}

// Searches from each component in list order and marks the pins that lead back to it. Marks set by
// earlier starts block the way for later ones. When 3 and 4 feed each other, the search from 3
// marks the pin of 3; the one from 4 then finds that pin marked and stops, so a simple loop gets
// one mark. Old marks are cleared first, so a second call gives the same result.
void MarkCycles(GenChip& chip) {
    const ChildLists children = Children(chip);
    std::vector<GenComponent>& components = chip.components;
    for (GenComponent& c : components)
        if (!IsSignal(c))
            for (GenInput& in : c.inputs) in.cyclic = false;

    for (int start = 0; start < static_cast<int>(components.size()); ++start) {
        if (IsSignal(components[static_cast<size_t>(start)])) continue;
        // Filled anew for each start, so a component is entered at most once per search and loops
        // that miss the start cannot keep it running.
        std::set<int> examined{start};
        struct Frame {
            int component;
            int output = 0;
            size_t child = 0;
        };
        std::vector<Frame> stack{{start}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const int outputs = static_cast<int>(components[static_cast<size_t>(frame.component)].outputs.size());
            if (frame.output >= outputs) {
                stack.pop_back();
                continue;
            }
            const auto found = children.find({frame.component, frame.output});
            const size_t count = found == children.end() ? 0 : found->second.size();
            if (frame.child >= count) {
                ++frame.output;
                frame.child = 0;
                continue;
            }
            const auto [next, pin] = found->second[frame.child++];
            GenInput& input = components[static_cast<size_t>(next)].inputs[static_cast<size_t>(pin)];
            // Tested before the examined set, which contains the start and would otherwise hide
            // the pin that closes the loop. The search goes on afterwards, so several pins of the
            // start can be marked.
            if (next == start)
                input.cyclic = true;
            else if (!input.cyclic && examined.insert(next).second)
                stack.push_back({next});  // `frame` is not used after this
        }
    }
}

// Looks for a loop made only of unmarked links. An open component is on the current path, and a
// link to one closes a loop; a link to a finished one is harmless, since everything behind it has
// been searched.
bool HasUnmarkedLoop(const GenChip& chip) {
    const size_t n = chip.components.size();
    std::vector<std::vector<int>> next(n);
    for (size_t i = 0; i < n; ++i)
        for (const GenInput& in : chip.components[i].inputs)
            if (in.driver >= 0 && !in.cyclic) next[static_cast<size_t>(in.driver)].push_back(static_cast<int>(i));
    enum : char { kNew, kOpen, kDone };
    std::vector<char> state(n, kNew);
    for (size_t root = 0; root < n; ++root) {
        if (state[root] != kNew) continue;
        std::vector<std::pair<int, size_t>> stack{{static_cast<int>(root), 0}};
        state[root] = kOpen;
        while (!stack.empty()) {
            auto& [node, edge] = stack.back();
            const auto& edges = next[static_cast<size_t>(node)];
            if (edge == edges.size()) {
                state[static_cast<size_t>(node)] = kDone;
                stack.pop_back();
                continue;
            }
            // Copied out and counted before the push, because growing the stack invalidates node
            // and edge.
            const int to = edges[edge++];
            if (state[static_cast<size_t>(to)] == kOpen) return true;
            if (state[static_cast<size_t>(to)] == kNew) {
                state[static_cast<size_t>(to)] = kOpen;
                stack.push_back({to, 0});
            }
        }
    }
    return false;
}

// Expects the top chip last in the list. For an empty project only the chip count is set before it
// returns.
ProjectFeatures CountFeatures(const GenProject& project) {
    ProjectFeatures f;
    f.chips = static_cast<int>(project.chips.size());
    if (project.chips.empty()) return f;
    std::map<std::string, int> depths;
    // Less one, to count the levels below the top chip: a top chip of built-ins only has nesting
    // 0.
    f.nesting = Depth(project, project.chips.back().name, depths) - 1;
    f.gates = Gates(project, project.chips.back().name);
    for (size_t k = 0; k < project.chips.size(); ++k) {
        const GenChip& chip = project.chips[k];
        const bool top = k + 1 == project.chips.size();
        bool marked = false, backward = false;
        for (size_t i = 0; i < chip.components.size(); ++i) {
            const GenComponent& c = chip.components[i];
            for (const GenInput& in : c.inputs) {
                marked |= in.cyclic;
                // Equality counts as well, since that is a component feeding itself. Interface
                // outputs are left out because they stand before the parts that drive them and
                // would make nearly every chip count.
                backward |= !IsSignal(c) && in.driver >= static_cast<int>(i);
                if (in.driver < 0) ++(c.kind == kSignalOut ? f.unconnectedOutputs : f.unconnectedInputs);
            }
            // Two open inputs also hold equal indices, so the first test keeps them from counting
            // as one shared driver.
            if (c.kind == "AND" && c.inputs[0].driver >= 0 && c.inputs[0].driver == c.inputs[1].driver &&
                c.inputs[0].driverOutput == c.inputs[1].driverOutput)
                ++f.sameDriverGates;
            f.busGroups += c.kind == "BUS";
            f.rand += c.kind == "RAND";
            f.constants += c.kind == "HIGH" || c.kind == "LOW";
            f.keys += c.kind == "KEY";
            f.screens += c.kind == "SCREEN";
            f.segmentDisplays += c.kind == "7SEG DISP";
            f.symbols += c.kind == "SYMB";
            f.clockInputs += c.kind == kSignalIn && c.outputs[0] == kClockInputName;
            f.constantsInPackagedChips += !top && (c.kind == "HIGH" || c.kind == "LOW" || c.kind == "KEY");
        }
        for (const auto& [output, pins] : Children(chip)) {
            f.fanOut += pins.size() > 1;
            // Children lists only outputs that feed something, so the saved clock, which drives
            // nothing, does not count. A CLOCK has one output and is therefore counted once,
            // however many pins it feeds.
            f.liveClocks += chip.components[static_cast<size_t>(output.first)].kind == "CLOCK" && top;
        }
        // These three add at most 1 per chip: they count chips with such a feature, not the loops
        // or links themselves.
        f.markedLoops += marked;
        f.unmarkedLoops += HasUnmarkedLoop(chip);
        f.backwardChips += backward;
        for (const GenWire& w : chip.wires) f.wiresFromInputs += w.drawnFromInput;
    }
    return f;
}

// Indices in the text are positions in savedComponentChips, so components must be written in list
// order. ordered_json keeps the keys in the order they are set here.
std::string ChipFileText(const GenChip& chip) {
    using ordered_json = nlohmann::ordered_json;
    ordered_json o = ordered_json::object();
    o["name"] = chip.name;
    o["creationIndex"] = chip.creationIndex;
    o["colour"] = Colour(chip.colour);
    o["nameColour"] = Colour(chip.nameColour);
    ordered_json names = ordered_json::array();
    std::set<std::string> seen;
    // Lists each kind once, at its first appearance, the interface kinds included.
    for (const GenComponent& c : chip.components)
        if (seen.insert(c.kind).second) names.push_back(c.kind);
    o["componentNameList"] = std::move(names);
    ordered_json components = ordered_json::array();
    for (const GenComponent& c : chip.components) {
        ordered_json component = ordered_json::object();
        component["chipName"] = c.kind;
        // Written without Number, since these are doubles on the quarter grid, which binary holds
        // exactly.
        component["posX"] = c.x;
        component["posY"] = c.y;
        ordered_json inputs = ordered_json::array();
        for (const GenInput& in : c.inputs) {
            ordered_json pin = ordered_json::object();
            pin["name"] = in.name;
            pin["parentChipIndex"] = in.driver;
            pin["parentChipOutputIndex"] = in.driverOutput;
            pin["isCylic"] = in.cyclic;
            inputs.push_back(std::move(pin));
        }
        component["inputPins"] = std::move(inputs);
        component["outputPinNames"] = c.outputs;
        components.push_back(std::move(component));
    }
    o["savedComponentChips"] = std::move(components);
    return Pretty(o);
}

// Keeps the wires in their shuffled order, which stands for the order of drawing.
std::string WireLayoutText(const GenChip& chip) {
    using ordered_json = nlohmann::ordered_json;
    ordered_json wires = ordered_json::array();
    for (const GenWire& w : chip.wires) {
        ordered_json wire = ordered_json::object();
        // Here parent means the end the drawing began at. For a wire drawn from its input, the
        // parent fields hold the driven component and its pin; drawnFromInput itself is not
        // written.
        wire["parentChipIndex"] = w.fromComponent;
        wire["parentChipOutputIndex"] = w.fromPin;
        wire["childChipIndex"] = w.toComponent;
        wire["childChipInputIndex"] = w.toPin;
        ordered_json anchors = ordered_json::array();
        for (const auto& p : w.anchors) {
            ordered_json point = ordered_json::object();
            point["x"] = Number(p[0]);
            point["y"] = Number(p[1]);
            anchors.push_back(std::move(point));
        }
        wire["anchorPoints"] = std::move(anchors);
        wires.push_back(std::move(wire));
    }
    ordered_json o = ordered_json::object();
    o["serializableWires"] = std::move(wires);
    return Pretty(o);
}

// Gives four files per chip, with paths relative to the data folder. Chip names end in their
// position or in TOP, so files of one project do not collide.
std::vector<GenFile> ProjectFiles(const GenProject& project) {
    std::vector<GenFile> files;
    const fs::path saveData = "SaveData";
    for (const GenChip& chip : project.chips) {
        const std::string file = chip.name + ".txt";
        const std::string chipText = ChipFileText(chip), layoutText = WireLayoutText(chip);
        // A save writes the project's pair and the shared folder's pair.
        for (const fs::path& folder : {saveData / project.name, saveData / "Global"}) {
            files.push_back({folder / file, chipText});
            files.push_back({folder / "WireLayout" / file, layoutText});
        }
    }
    return files;
}

// Stops at the first failure, describes it in error and leaves the files already written in place.
// On success error is not touched.
bool WriteFiles(const std::vector<GenFile>& files, const fs::path& dataFolder, std::string& error) {
    for (const GenFile& file : files) {
        const fs::path path = dataFolder / file.path;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
        // Binary mode keeps line ends as a plain newline on every platform, so the same text gives
        // the same bytes. An existing file is replaced.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file.text;
        // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is
        // caught by the check below.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace chipsmith::golden
