#pragma once

// Arithmetic circuits of AND and NOT gates built straight into circuit-model definitions, flat or
// from nested packaged chips, for the simulation benchmark. Each whole circuit is a root
// definition: its input signals, the circuit, then its output signals, so a number is set and
// read across consecutive signals (least significant bit first).

#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/ChipDefinition.h"

namespace chipsmith {
class Circuit;
}

namespace chipsmith::bench {

// An output pin of a component within the definition being built. The default net is
// unconnected: an input it would feed is left without a driver and reads low.
struct Net {
    uint32_t component = ChipDefinition::kNone;
    uint32_t output = 0;
};

struct SumCarry {
    Net sum;
    Net carry;
};

// The nested family, each packaged from instances of the one before: NAND (AND, NOT) -> XOR
// (four NANDs) -> FULL ADDER (A, B, CIN -> SUM, COUT: two XORs and three NANDs) -> ADDER 8
// (A0..A7, B0..B7, CIN -> S0..S7, COUT) -> ADDER 64 (the same layout over 64 bits, from eight
// ADDER 8). The definitions refer to one another, so the library outlives every circuit built on it.
struct NestedLibrary {
    NestedLibrary();
    std::unique_ptr<ChipDefinition> nand, xorGate, fullAdder, adder8, adder64;
};

// Places chips into one definition under construction and wires them.
class Board {
public:
    explicit Board(DefinitionBuilder& builder) : builder_(builder) {}

    Net Input();
    void Output(Net net);
    Net And(Net a, Net b);
    Net Not(Net a);
    Net Nand(Net a, Net b);
    Net Xor(Net a, Net b);
    // An instance of `definition` fed by `inputs` in order; its outputs in order.
    std::vector<Net> Use(const ChipDefinition& definition, const std::vector<Net>& inputs);

private:
    void Feed(Net net, uint32_t component, uint32_t input);

    DefinitionBuilder& builder_;
};

// A full adder of gates when `library` is null, else an instance of its FULL ADDER.
SumCarry FullAdder(Board& board, Net a, Net b, Net carryIn, const NestedLibrary* library);
// A ripple-carry adder of a.size() bits: the sum bits, then the carry out.
std::vector<Net> RippleAdder(Board& board, const std::vector<Net>& a, const std::vector<Net>& b, Net carryIn,
                             const NestedLibrary* library);
// An unsigned array multiplier: an AND per partial product, then a row of full adders for each
// bit of b after the first; the a.size() + b.size() product bits.
std::vector<Net> ArrayMultiplier(Board& board, const std::vector<Net>& a, const std::vector<Net>& b,
                                 const NestedLibrary* library);

// One input, `gates` NOT gates in a chain, one output.
std::unique_ptr<ChipDefinition> NotChainCircuit(uint32_t gates);

inline constexpr int kAdderBits = 64;
inline constexpr int kMultiplierBits = 16;

// Inputs A0..A63, B0..B63, CIN; outputs S0..S63, COUT. Flat gates when `library` is null, else
// one instance of its ADDER 64.
std::unique_ptr<ChipDefinition> AdderCircuit(const NestedLibrary* library);
// Inputs A0..A15, B0..B15; outputs P0..P31. Its full adders are gates when `library` is null,
// else instances of its FULL ADDER; the partial products are AND gates either way.
std::unique_ptr<ChipDefinition> MultiplierCircuit(const NestedLibrary* library);

// Sets the root's input signals [first, first + width) to the bits of `value`.
void SetNumber(Circuit& circuit, size_t first, size_t width, uint64_t value);
// The number the root's output signals [first, first + width) show: a bit is set where the
// signal last received 1.
uint64_t ReadNumber(const Circuit& circuit, size_t first, size_t width);

}  // namespace chipsmith::bench
