/*
 * Builds arithmetic by passing nets from function to function: each takes the output pins that
 * carry its operands, adds gates to the board and returns the pins that carry the result. The flat
 * route places AND and NOT gates directly, while the nested one places copies of packaged chips;
 * the ripple adder and the multiplier work with either through a function pointer. Bar circuits
 * connect such nets to a workspace's signals and turn numbers into bits and back.
 */
#include "support/circuit/LogicCircuits.h"

#include <string>

#include "support/circuit/Workspace.h"

namespace chipsmith::circuit {

namespace {

// Lets callers pass a null net for a constant low instead of adding a chip for it.
void Feed(Pin* net, Pin* input) {
    if (net) Wire(net, input);
}

}  // namespace

Pin* Nand(Board& board, Pin* a, Pin* b) {
    AndGate* gate = board.Keep(MakeAnd(board.holder, board.style));
    NotGate* inverter = board.Keep(MakeNot(board.holder, board.style));
    Feed(a, gate->inputPins[0]);
    Feed(b, gate->inputPins[1]);
    Wire(gate, 0, inverter, 0);
    return inverter->outputPins[0];
}

// The first NAND is shared by both branches. With a=1 and b=0 it gives 1, the branches give 0 and
// 1, and the last NAND gives 1.
Pin* Xor(Board& board, Pin* a, Pin* b) {
    Pin* n1 = Nand(board, a, b);
    return Nand(board, Nand(board, a, n1), Nand(board, b, n1));
}

SumCarry FullAdder(Board& board, Pin* a, Pin* b, Pin* carryIn) {
    Pin* half = Xor(board, a, b);
    Pin* sum = Xor(board, half, carryIn);
    // A NAND of two NANDs is an OR of two ANDs: carry when a and b are both high, or when exactly
    // one is and a carry comes in. For 1, 0 and carry 1, half is 1, so sum is 0 and carry is 1.
    Pin* carry = Nand(board, Nand(board, a, b), Nand(board, half, carryIn));
    return {sum, carry};
}

// Only the copy joins the board; the template stays as it is. Wiring stops at the shorter of the
// two lists, so surplus nets are dropped and pins without a net stay unconnected.
std::vector<Pin*> Use(Board& board, const Chip& chipTemplate, const std::vector<Pin*>& inputs) {
    Chip* chip = board.Keep(Place(chipTemplate, board.holder));
    for (size_t i = 0; i < inputs.size() && i < chip->inputPins.size(); ++i) Feed(inputs[i], chip->inputPins[i]);
    return chip->outputPins;
}

// The unused library parameter gives both makers the FullAdderMaker signature; it may be null here
// but not in NestedFullAdder.
SumCarry FlatFullAdder(Board& board, Pin* a, Pin* b, Pin* c, const NestedLibrary*) { return FullAdder(board, a, b, c); }

SumCarry NestedFullAdder(Board& board, Pin* a, Pin* b, Pin* c, const NestedLibrary* library) {
    std::vector<Pin*> out = Use(board, *library->fullAdder, {a, b, c});
    // Relies on the packaged full adder driving sum first and carry second.
    return {out[0], out[1]};
}

namespace {

std::vector<Pin*> Nets(const std::vector<InputSignal*>& signals, size_t first, size_t count) {
    std::vector<Pin*> nets;
    for (size_t i = first; i < first + count; ++i) nets.push_back(signals[i]->outputPins[0]);
    return nets;
}

// There must be at least as many outputs as nets; outputs beyond the nets stay unconnected.
void Drive(const std::vector<OutputSignal*>& outputs, const std::vector<Pin*>& nets) {
    for (size_t i = 0; i < nets.size(); ++i) Feed(nets[i], outputs[i]->inputPins[0]);
}

// A packaged adder of `bits` bits built from copies of `part`, an adder of `partBits` bits.
CustomChip* PackageAdder(Node* library, const std::string& name, int bits, const CustomChip* part, int partBits) {
    // For 8 bits this makes 17 inputs, with a at 0 to 7, b at 8 to 15 and the carry at 16, and 9
    // outputs with the carry last. Parts use the same layout, which is what lets an adder serve as
    // the part of a larger one.
    return Package(library, name, 2 * bits + 1, bits + 1, [&](InnerCircuit& inner) {
        // With no list to join, gates made inside a package belong only to its holder.
        Board board{inner.holder, nullptr, inner.style};
        const auto a = Nets(inner.inputs, 0, static_cast<size_t>(bits));
        const auto b = Nets(inner.inputs, static_cast<size_t>(bits), static_cast<size_t>(bits));
        Pin* carry = inner.inputs.back()->outputPins[0];
        std::vector<Pin*> sums;
        // Each round feeds one part a slice of a, the same slice of b and the running carry; 64
        // bits from 8-bit parts take eight rounds. The part width must divide bits, or the last
        // slice would run past the end.
        for (int first = 0; first < bits; first += partBits) {
            std::vector<Pin*> in(a.begin() + first, a.begin() + first + partBits);
            in.insert(in.end(), b.begin() + first, b.begin() + first + partBits);
            in.push_back(carry);
            std::vector<Pin*> out = Use(board, *part, in);
            // The part's last output is its carry, which goes to the next part and not into the
            // sums.
            sums.insert(sums.end(), out.begin(), out.end() - 1);
            carry = out.back();
        }
        sums.push_back(carry);
        Drive(inner.outputs, sums);
    });
}

}  // namespace

// The order of these statements matters: Package runs its callback before it returns, and each
// callback copies chips stored by the statements above it.
NestedLibrary::NestedLibrary(Node* library) {
    nand = Package(library, "NAND", 2, 1, [](InnerCircuit& inner) {
        Board board{inner.holder, nullptr, inner.style};
        Drive(inner.outputs, {Nand(board, inner.inputs[0]->outputPins[0], inner.inputs[1]->outputPins[0])});
    });
    xorGate = Package(library, "XOR", 2, 1, [this](InnerCircuit& inner) {
        Board board{inner.holder, nullptr, inner.style};
        Pin* a = inner.inputs[0]->outputPins[0];
        Pin* b = inner.inputs[1]->outputPins[0];
        Pin* n1 = Use(board, *nand, {a, b})[0];
        Pin* n2 = Use(board, *nand, {a, n1})[0];
        Pin* n3 = Use(board, *nand, {b, n1})[0];
        Drive(inner.outputs, Use(board, *nand, {n2, n3}));
    });
    fullAdder = Package(library, "FULL ADDER", 3, 2, [this](InnerCircuit& inner) {
        Board board{inner.holder, nullptr, inner.style};
        Pin* a = inner.inputs[0]->outputPins[0];
        Pin* b = inner.inputs[1]->outputPins[0];
        Pin* c = inner.inputs[2]->outputPins[0];
        Pin* half = Use(board, *xorGate, {a, b})[0];
        Pin* sum = Use(board, *xorGate, {half, c})[0];
        Pin* carry = Use(board, *nand, {Use(board, *nand, {a, b})[0], Use(board, *nand, {half, c})[0]})[0];
        Drive(inner.outputs, {sum, carry});
    });
    adder8 = PackageAdder(library, "ADDER 8", 8, fullAdder, 1);
    adder64 = PackageAdder(library, "ADDER 64", 64, adder8, 8);
}

// Needs b to be at least as long as a. Adding 3 and 1 on two bits gives sums 0 and 0 and a final
// carry of 1, read least significant first as 4. A null carry in counts as low.
std::vector<Pin*> RippleAdder(Board& board, const std::vector<Pin*>& a, const std::vector<Pin*>& b, Pin* carryIn,
                              FullAdderMaker fullAdder, const NestedLibrary* library) {
    std::vector<Pin*> out;
    Pin* carry = carryIn;
    for (size_t i = 0; i < a.size(); ++i) {
        SumCarry sc = fullAdder(board, a[i], b[i], carry, library);
        out.push_back(sc.sum);
        carry = sc.carry;
    }
    out.push_back(carry);
    return out;
}

std::vector<Pin*> ArrayMultiplier(Board& board, const std::vector<Pin*>& a, const std::vector<Pin*>& b,
                                  FullAdderMaker fullAdder, const NestedLibrary* library) {
    auto partial = [&](size_t i, size_t j) {
        AndGate* gate = board.Keep(MakeAnd(board.holder, board.style));
        Feed(a[j], gate->inputPins[0]);
        Feed(b[i], gate->inputPins[1]);
        return gate->outputPins[0];
    };
    // Positions not yet reached stay null and so count as low. Row 0 goes in without adders, which
    // means b needs at least one bit.
    std::vector<Pin*> acc(a.size() + b.size(), nullptr);
    for (size_t j = 0; j < a.size(); ++j) acc[j] = partial(0, j);
    // Row i adds a, gated by bit i of b, shifted up by i places. For 3 times 3 on two bits, row 0
    // leaves 1, 1; row 1 turns position 1 into 0 carry 1, position 2 into 0 carry 1, and stores
    // the last carry at position 3, giving 9.
    for (size_t i = 1; i < b.size(); ++i) {
        Pin* carry = nullptr;
        for (size_t j = 0; j < a.size(); ++j) {
            SumCarry sc = fullAdder(board, acc[i + j], partial(i, j), carry, library);
            acc[i + j] = sc.sum;
            carry = sc.carry;
        }
        // No earlier row has written this position, so the carry replaces a null. The next row
        // picks it up as its top operand.
        acc[i + a.size()] = carry;
    }
    return acc;
}

std::vector<Pin*> BarCircuit::InputNets() const { return Nets(inputs, 0, inputs.size()); }

void BarCircuit::Connect(const std::vector<Pin*>& nets) { Drive(outputs, nets); }

// Writes the states directly and runs no simulation step. Value 6 over width 3 sets 0, 1, 1; bits
// above the width are ignored, and the width may be at most 64.
void BarCircuit::SetInputs(size_t first, size_t width, uint64_t value) {
    for (size_t i = 0; i < width; ++i) inputs[first + i]->currentState = static_cast<int>((value >> i) & 1u);
}

uint64_t BarCircuit::ReadOutputs(size_t first, size_t width) const {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        if (outputs[first + i]->currentState == 1) value |= uint64_t{1} << i;
    return value;
}

namespace {

// Appending (rather than "x" + text) keeps GCC 12's -Wrestrict false positive away.
std::string Numbered(char prefix, int i) {
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

}  // namespace

// Signals are added in index order, so bars.inputs[i] is the signal named "i" followed by i, and
// bit positions follow the same numbering.
BarCircuit MakeBars(Workspace& workspace, int inputs, int outputs) {
    BarCircuit bars;
    for (int i = 0; i < inputs; ++i) bars.inputs.push_back(workspace.AddInput(Numbered('i', i)));
    for (int i = 0; i < outputs; ++i) bars.outputs.push_back(workspace.AddOutput(Numbered('o', i)));
    return bars;
}

}  // namespace chipsmith::circuit
