#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "support/circuit/CircuitBuilder.h"

// Arithmetic circuits from AND and NOT gates, built flat or from nested packaged chips, for
// tests and benchmarks. A net is the output pin that carries a value; a null net reads low
// (the input it would feed is left unconnected).
namespace chipsmith::circuit {

// Where gates are made: a holder node and, for the workspace, the chip list they join.
struct Board {
    Node* holder = nullptr;
    std::vector<Chip*>* placed = nullptr;
    ChipStyle style{false};

    template <typename T>
    T* Keep(T* chip) {
        if (placed) placed->push_back(chip);
        return chip;
    }
};

struct SumCarry {
    Pin* sum;
    Pin* carry;
};

// Flat: NAND is an AND followed by a NOT; XOR is four NANDs; a full adder two XORs and three NANDs.
Pin* Nand(Board& board, Pin* a, Pin* b);
Pin* Xor(Board& board, Pin* a, Pin* b);
SumCarry FullAdder(Board& board, Pin* a, Pin* b, Pin* carryIn);

// Wires `inputs` into a copy of `chipTemplate` placed on the board and returns its outputs.
std::vector<Pin*> Use(Board& board, const Chip& chipTemplate, const std::vector<Pin*>& inputs);

// The nested family, each packaged from copies of the one before: NAND (AND, NOT) -> XOR ->
// full adder (a, b, carry in -> sum, carry out) -> 8-bit adder (a0..a7, b0..b7, carry in ->
// s0..s7, carry out) -> 64-bit adder (the same layout over 64 bits).
struct NestedLibrary {
    explicit NestedLibrary(Node* library);
    CustomChip* nand;
    CustomChip* xorGate;
    CustomChip* fullAdder;
    CustomChip* adder8;
    CustomChip* adder64;
};

// Full adders made flat, or as copies of a packaged full adder.
using FullAdderMaker = SumCarry (*)(Board&, Pin*, Pin*, Pin*, const NestedLibrary*);
SumCarry FlatFullAdder(Board& board, Pin* a, Pin* b, Pin* c, const NestedLibrary*);
SumCarry NestedFullAdder(Board& board, Pin* a, Pin* b, Pin* c, const NestedLibrary* library);

// A ripple-carry adder of a.size() bits; returns the sum bits then the carry out.
std::vector<Pin*> RippleAdder(Board& board, const std::vector<Pin*>& a, const std::vector<Pin*>& b, Pin* carryIn,
                              FullAdderMaker fullAdder, const NestedLibrary* library = nullptr);
// An array multiplier: AND gates for the partial products, rows of full adders; returns the
// a.size() + b.size() product bits, least significant first.
std::vector<Pin*> ArrayMultiplier(Board& board, const std::vector<Pin*>& a, const std::vector<Pin*>& b,
                                  FullAdderMaker fullAdder, const NestedLibrary* library = nullptr);

class Workspace;

// A circuit on a workspace's bars: `inputs` input signals, the circuit, `outputs` output
// signals; bits are set and read as numbers split across the bars in the given widths.
struct BarCircuit {
    std::vector<InputSignal*> inputs;
    std::vector<OutputSignal*> outputs;

    std::vector<Pin*> InputNets() const;
    void Connect(const std::vector<Pin*>& nets);
    // Sets input bits [first, first + width) from `value`, least significant first.
    void SetInputs(size_t first, size_t width, uint64_t value);
    uint64_t ReadOutputs(size_t first, size_t width) const;
};
BarCircuit MakeBars(Workspace& workspace, int inputs, int outputs);

}  // namespace chipsmith::circuit
