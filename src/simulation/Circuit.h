#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/Sentence.h"
#include "simulation/ChipDefinition.h"

namespace chipsmith {

class StepSchedule;


// Where RAND chips draw their bits; handed in, so a run can be reproduced and two circuits can
// share one source or have their own.
class RandomBits {
public:
    virtual ~RandomBits() = default;
    virtual int Draw() = 0;  // 0 or 1
};

// What the keyboard did in one frame.
struct KeyboardInput {
    bool anyKeyHeld = false;  // any key or mouse button
    char32_t typed = 0;       // the first character typed in the frame, 0 for none
};

struct FrameInput {
    double time = 0;  // seconds since the start, never rounded to a float
    float deltaTime = 0;
    KeyboardInput keys;
};

// The state of one chip instance for the step protocol. Kinds that never count receipts use
// the fields for their own state (see Circuit).
struct ChipState {
    int32_t received = 0;
    int32_t lastFrame = 0;
    int32_t lastInit = 0;
    int32_t aux = 0;
};

// A running circuit: one instance of a root definition (the workspace, or a reopened chip) and,
// nested in it, the instances of every packaged chip it uses, as flat arrays of pin values and
// chip records. It runs the step protocol receipt by receipt:
// - a receipt at an input pin stores the value and, unless the pin is cyclic, counts at its chip
//   under the current step number; the first receipt of a step resets the count and feeds the
//   chip's cyclic inputs (counted with the value they hold) and unconnected inputs (0); when the
//   count reaches the chip's inputs it processes once (not in debug mode);
// - values travel depth first: an output's children in connection order, each to the end of
//   everything downstream, with an explicit work stack (no recursion, no allocation once warm);
// - a packaged chip sends its inputs into its inner input signals, and once that has settled
//   drives its outputs from its inner output signals' pins.
// At the root the driver's frame runs: the step when due, the clock and its event, and the
// per-frame drives of constants and keyboards. Nothing here is shared between circuits.
//
// The first step records what it does as a StepSchedule, and later steps replay it: the same
// state, chip records included, at a fraction of the cost. Circuits holding a RAND, and debug
// mode, stay on the interpreter, which remains the reference the schedule is tested against.
class Circuit {
public:
    enum class Engine : uint8_t { Compiled, Interpreter };

    // The circuit of `root`, or null with the reason in `error` when it cannot be held in memory.
    // `root` and `random` must outlive the circuit.
    static std::unique_ptr<Circuit> Create(const ChipDefinition& root, RandomBits& random, Sentence& error);

    const ChipDefinition& root() const { return root_; }

    // Takes over the state of `previous`, a circuit of an earlier wiring of the same workspace:
    // the driver's step number, timers and clock, and for each root component c that was
    // component previousOf[c] there (kNone for a new one) its record, its pin values and, for a
    // packaged chip of the same definition, the whole state of its inner circuit.
    void CarryOver(const Circuit& previous, std::span<const uint32_t> previousOf);

    // One frame of the driver: a step when more than the minimum step time has passed since the
    // last one, the clock's timer, the clock event, then constants and keyboards drive.
    void Frame(const FrameInput& input);
    void Step();
    void DebugStep();
    void DebugClockCycle();

    float minStepTime = 0.075f;
    float clockCycleDuration = 0.5f;
    bool clockEnabled = true;
    float cycleTimeLeft = 0.5f;
    int clockState = 0;
    bool debugMode = false;
    double lastStepTime = 0;

    void SetClockSpeed(float seconds) {
        clockEnabled = true;
        clockCycleDuration = seconds;
    }

    int stepNumber() const { return frame_; }
    uint64_t receipts() const { return receipts_; }

    // The root's interface, in the order of its signals.
    size_t InputCount() const { return root_.inputSignals().size(); }
    size_t OutputCount() const { return root_.outputSignals().size(); }
    int InputValue(size_t i) const { return chips_[root_.inputSignals()[i]].aux; }
    void SetInputValue(size_t i, int value) { chips_[root_.inputSignals()[i]].aux = value; }
    // What the output signal last received, and whether its indicator shows it as on.
    int OutputValue(size_t i) const { return chips_[root_.outputSignals()[i]].aux; }
    bool OutputLit(size_t i) const { return chips_[root_.outputSignals()[i]].lastInit != 0; }

    // An interface signal of the root by its component: its value, and whether an output's
    // indicator shows it as on.
    int SignalValue(uint32_t component) const { return chips_[component].aux; }
    void SetSignalValue(uint32_t component, int value) { chips_[component].aux = value; }
    bool SignalLit(uint32_t component) const { return chips_[component].lastInit != 0; }

    // Values of the root's own pins, numbered as in its definition.
    int PinValue(uint32_t pin) const {
        Settle();
        return values_[pin];
    }
    const ChipState& RootChip(uint32_t component) const {
        Settle();
        return chips_[component];
    }
    // A root screen's pixel (entry 0 top left) as red, green, blue; false while never written.
    bool ScreenPixel(uint32_t component, int pixel, int rgb[3]) const;
    // A root segment display's segment: 1 on, 0 off, -1 never set.
    int Segment(uint32_t component, int segment) const;
    // The value a root bus shows: the one it last drove, -1 before.
    int BusValue(uint32_t component) const { return chips_[component].aux; }

    // The whole flat state, for comparing two circuits of the same definition.
    std::span<const int32_t> AllPinValues() const {
        Settle();
        return values_;
    }
    std::span<const ChipState> AllChips() const {
        Settle();
        return chips_;
    }
    std::span<const int32_t> AllPixels() const { return pixels_; }
    std::span<const int8_t> AllSegments() const { return segments_; }

    // Whether steps replay a recorded schedule when not in debug mode.
    bool Compilable() const { return compilable_; }
    bool ScheduleReady() const;

    Engine engine = Engine::Compiled;

    Circuit(const Circuit&) = delete;
    Circuit& operator=(const Circuit&) = delete;
    ~Circuit();

private:
    // One definition's instance block within the circuit's arrays.
    struct Context {
        const ChipDefinition* def;
        uint32_t pinBase;
        uint32_t chipBase;
        bool IsRoot() const { return chipBase == 0; }
    };
    struct Task {
        Context ctx;
        uint32_t pin;  // the output pin fanning out, or the chip to continue
        int32_t value;
        uint32_t nextChild;
        bool continuation;
    };

    Circuit(const ChipDefinition& root, RandomBits& random);
    bool Allocate(Sentence& error);
    void CopyCells(const Circuit& previous, ChipKind kind, int32_t from, int32_t to);

    // What the step being recorded has touched, beyond the schedule's operations.
    struct Recording {
        StepSchedule& schedule;
        std::vector<uint8_t> touched;      // per chip
        std::vector<uint32_t> outputPin;   // per chip: an output signal's pin
        std::vector<uint32_t> signalSource;  // per chip: the outer pin an inner input signal shows
        std::vector<uint32_t> scratch;
        bool failed = false;
    };

    void InterpretStep();
    void RecordStep();
    void ReplayStep();
    // Writes what the last replay deferred, before anything reads or drives the state. Reading
    // stays logically const: the values are the step's either way.
    void Settle() const {
        if (unsettled_) const_cast<Circuit*>(this)->Complete();
    }
    void Complete();
    void RecordDrive(const Context& ctx, uint32_t outputPin);
    void RecordTouch(const Context& ctx, uint32_t component);

    // Propagation.
    void Drive(const Context& ctx, uint32_t outputPin, int value);
    void ReceiveAsInput(const Context& ctx, uint32_t inputPin, int value);
    void ReceiveInputSignal(const Context& ctx, uint32_t component);
    void ReceiveFixed(const Context& ctx, uint32_t inputPin, int value);
    void InitSimulationFrame(const Context& ctx, uint32_t component);
    void Process(const Context& ctx, uint32_t component, const int32_t* inputs);
    void ProcessOutput(const Context& ctx, uint32_t component, const int32_t* inputs);
    void ContinueCustom(const Context& ctx, uint32_t component);
    void Run();
    Context Inner(const Context& ctx, uint32_t component) const;
    int InnerOutput(const Context& inner, uint32_t k) const;

    // The driver.
    void UpdateClocks(float deltaTime);
    void RaiseClock(int state);
    void DriveKeyboard(const Context& ctx, uint32_t component, uint8_t bits);
    void StartSources(uint32_t rootComponent);

    const ChipDefinition& root_;
    RandomBits& random_;
    std::vector<int32_t> values_;
    std::vector<ChipState> chips_;
    std::vector<int32_t> pixels_;    // three per pixel of every screen
    std::vector<int8_t> segments_;  // one per segment of every segment display
    std::vector<int32_t> debugInputs_;  // the root pins' values at the last debug snapshot

    int frame_ = 0;
    int outputSerial_ = 0;  // receipts at output signals in the current step
    uint8_t keyBits_ = 0;   // the code a keyboard shows in this frame
    uint64_t receipts_ = 0;

    int depth_ = 0;  // above 0 while the work stack is being run
    std::vector<Task> stack_;

    std::vector<uint32_t> rootClocks_;   // root components, in order
    std::vector<uint32_t> rootSources_;  // root constants and keyboards, in order
    bool compilable_ = false;
    std::unique_ptr<StepSchedule> schedule_;
    Recording* recording_ = nullptr;  // while the first compiled step is being taken down
    bool unsettled_ = false;  // the last replay's deferred writes are still to be made
};

}  // namespace chipsmith
