#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace chipsmith {

class Chip;
class Pin;

// The work stack that carries values through the circuit without recursion.
//
// Driving an output pin from inside a propagation does not recurse: the drive is queued and runs
// when the current delivery (one input pin's receipt and whatever its chip does in response) has
// returned. The drives and continuations queued by one delivery run in the order they were
// requested, each to the end of everything downstream of it, before the fan-out that caused the
// delivery moves on to its next child. That is exactly the depth-first order of a recursive
// propagation, because nothing a chip does after driving a pin in the same call reads what that
// drive changes; a chip that must read the result (a custom chip reading its inner outputs)
// asks for a continuation with Defer.
//
// Outside any propagation a drive runs to completion before it returns.
class Propagation {
public:
    // Drives `outputPin` with `signal`: at once when nothing is propagating, else queued.
    static void Drive(Pin* outputPin, int signal);
    // Calls `chip->ContinueProcessOutput()` after everything queued so far by the current
    // delivery has propagated; at once when nothing is propagating.
    static void Defer(Chip* chip);

    // Holds the drives requested while it lives and runs them when the outermost one ends, so
    // that a ProcessOutput is never interrupted by the propagation it starts.
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // A reused buffer of `count` ints for the input values handed to ProcessOutput; released by
    // the InputBuffer's end. Nested buffers are separate, so nothing allocates once warm.
    class InputBuffer {
    public:
        explicit InputBuffer(size_t count);
        ~InputBuffer() { --level_; }
        InputBuffer(const InputBuffer&) = delete;
        InputBuffer& operator=(const InputBuffer&) = delete;
        std::span<int> values() const { return values_; }

    private:
        std::span<int> values_;
    };

    // Receipts at input pins since the process started; read by the benchmarks.
    static inline uint64_t receipts = 0;

private:
    friend class Pin;

    struct Task {
        Pin* pin;         // an output pin fanning out, or null for a continuation
        Chip* chip;       // the chip to continue
        int value;
        uint32_t nextChild;
    };

    static void Flush();
    static void Run();

    static inline int depth_ = 0;
    static inline std::vector<Task> stack_;
    static inline std::vector<Task> pending_;
    static inline std::vector<std::vector<int>> buffers_;
    static inline size_t level_ = 0;
};

}  // namespace chipsmith
