#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "simulation/Circuit.h"

namespace chipsmith {

// One step of a circuit recorded as straight-line operations over its flat arrays, and replayed
// in place of the interpreter. A step's receipts and processing follow from the wiring alone once
// every chip's count has been reset by the step number, so the interpreter's own order, taken down
// during one interpreted step, is a schedule for every later step of the same wiring: each drive
// and each delivery becomes one operation that computes from the values as they are at that point,
// and the chip records a step leaves are written at the end. Finish then defers the deliveries and
// levels the rest (see there). What no later operation reads (the deferred moves and most records)
// is written by Complete, which the circuit runs only once somebody looks at the state: a run of
// steps nobody watches skips it, since the next replay writes the same places again.
// Not for circuits holding a RAND (its drawing step drives twice, which can make a downstream
// chip process early) nor for debug mode: the circuit runs those on the interpreter. Taking down
// and finishing allocate; a replay does not.
class StepSchedule {
public:
    enum class Code : uint8_t {
        Deliver,     // a = b: an output's value reaching one of its children
        Copy,        // a = b: a packaged chip's output from its inner output signal
        Set,         // a = the value b: an unconnected input, or a constant inside a packaged chip
        And,         // a = b & c
        Not,         // a = 1 - b
        TriState,    // a = c == 1 ? b : high-impedance
        Bus,         // aux of chip c, a bus, from its a driven inputs listed from b
        FromAux,     // a = aux of chip c (a bus's outputs, a root input signal)
        InnerSignal, // a = b, and chip c (an inner input signal) shows it
        KeyBit,      // a = bit b of the frame's keyboard code
        Screen,      // a screen whose inputs start at a, its cells at b
        Segments,    // a segment display with b inputs from a, its cells at c
    };
    static constexpr int kCodes = static_cast<int>(Code::Segments) + 1;
    struct Op {
        Code code;
        uint32_t a;
        uint32_t b;
        uint32_t c;
    };
    // What a step leaves in a chip record it touched.
    struct Record {
        uint32_t chip;
        int32_t received;
        bool frame;  // lastFrame becomes the step number
        bool init;   // lastInit becomes the step number
        uint32_t outputPin = UINT32_MAX;  // an output signal: shows this pin's value
    };

    void Clear();
    void Reserve(size_t operations);
    void Emit(Code code, uint32_t a, uint32_t b = 0, uint32_t c = 0) { ops_.push_back({code, a, b, c}); }
    uint32_t AddList(std::span<const uint32_t> pins);
    void AddRecord(const Record& record) { records_.push_back(record); }
    // Turns the operations taken down, in the order they happened, into the replayed program
    // (see Finish in the source); `pins` and `chips` are the sizes of the circuit's arrays, the
    // first `rootChips` chips the root's own, whose output signals a replay shows at once.
    void Finish(uint64_t receipts, int outputSerial, uint32_t pins, uint32_t chips, uint32_t rootChips);
    bool ready() const { return ready_; }

    struct State {
        int32_t* values;
        ChipState* chips;
        int32_t* pixels;
        int8_t* segments;
        uint8_t keyBits;
        int frame;
    };
    // Replays the step's operations and shows the root's output signals; returns the step's
    // receipts.
    uint64_t Replay(const State& state, int& outputSerial) const;
    // Writes the rest of what the last replay left: the deferred moves and the other records.
    void Complete(const State& state) const;

private:
    struct Run {
        Code code;
        uint32_t begin;
        uint32_t end;
    };
    struct Move {
        uint32_t to;
        uint32_t from;
    };

    void Defer(uint32_t pins, uint32_t rootChips);
    static void WriteRecords(std::span<const Record> records, const State& state);
    void Level(uint32_t pins, uint32_t chips);

    std::vector<Op> ops_;
    std::vector<Run> runs_;
    struct Span {
        uint32_t begin;
        uint32_t end;
    };
    struct Shown {
        uint32_t chip;
        int32_t received;
        uint32_t pin;
    };
    // Written once the operations have run: deferred moves into pins, and into the aux of
    // inner input signals (to: the chip, from: a pin).
    std::vector<Move> deliveries_;
    std::vector<Move> auxMoves_;
    // The records, by what the step does to them.
    // Chips that counted receipts (and were initialised), as runs of consecutive chips, and
    // their counts in the same order.
    std::vector<Span> counted_;
    std::vector<int32_t> counts_;
    std::vector<uint32_t> initialised_; // initialised only
    std::vector<Shown> shown_;          // output signals that received
    std::vector<Record> others_;
    std::vector<Record> rootShown_;  // the root's output signals, their pins read at an origin
    std::vector<uint32_t> lists_;
    std::vector<Record> records_;
    uint64_t receipts_ = 0;
    int outputSerial_ = 0;
    bool ready_ = false;
};

}  // namespace chipsmith
