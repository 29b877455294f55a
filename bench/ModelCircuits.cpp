/*
 * Composes circuits from nets, each a component index and an output pin: a Board appends
 * components to a borrowed DefinitionBuilder and wires them as it goes, and the circuit functions
 * finish with Build. The arithmetic functions work on any Board, and their library pointer decides
 * between gates and packaged instances. A net means something only on the board that issued it,
 * because its index counts that builder's components. Signals are created in bit order, which lets
 * SetNumber and ReadNumber address a number by its first signal and width.
 */
#include "ModelCircuits.h"

#include <string>

#include "simulation/Circuit.h"

namespace chipsmith::bench {

Net Board::Input() { return {builder_.AddPrimitive(ChipKind::InputSignal), 0}; }

void Board::Output(Net net) { Feed(net, builder_.AddPrimitive(ChipKind::OutputSignal), 0); }

// The default net is filtered out here, so the gate functions can pass unconnected nets along
// without testing them and kNone never reaches Connect as an index.
void Board::Feed(Net net, uint32_t component, uint32_t input) {
    if (net.component != ChipDefinition::kNone) builder_.Connect(net.component, net.output, component, input);
}

Net Board::And(Net a, Net b) {
    const uint32_t gate = builder_.AddPrimitive(ChipKind::And);
    Feed(a, gate, 0);
    Feed(b, gate, 1);
    return {gate, 0};
}

Net Board::Not(Net a) {
    const uint32_t gate = builder_.AddPrimitive(ChipKind::Not);
    Feed(a, gate, 0);
    return {gate, 0};
}

Net Board::Nand(Net a, Net b) { return Not(And(a, b)); }

// The first NAND is shared by both halves, so this costs four NANDs, or eight primitive gates.
// With a = 1 and b = 0, n is 1, the inner NANDs give 0 and 1, and the result is 1; with both at 1,
// n is 0, both inner NANDs give 1, and the result is 0.
Net Board::Xor(Net a, Net b) {
    const Net n = Nand(a, b);
    return Nand(Nand(a, n), Nand(b, n));
}

std::vector<Net> Board::Use(const ChipDefinition& definition, const std::vector<Net>& inputs) {
    const uint32_t chip = builder_.AddCustom(definition);
    const PinCounts pins = builder_.Pins(chip);
    // The shorter of the two lists ends the wiring: surplus nets are ignored, and pins without a
    // net stay unconnected.
    for (uint32_t i = 0; i < inputs.size() && i < pins.inputs; ++i) Feed(inputs[i], chip, i);
    std::vector<Net> outputs;
    for (uint32_t k = 0; k < pins.outputs; ++k) outputs.push_back({chip, k});
    return outputs;
}

SumCarry FullAdder(Board& board, Net a, Net b, Net carryIn, const NestedLibrary* library) {
    if (library) {
        // Results are taken by position, so the packaged chip has to create its sum output before
        // its carry output.
        const std::vector<Net> out = board.Use(*library->fullAdder, {a, b, carryIn});
        return {out[0], out[1]};
    }
    const Net half = board.Xor(a, b);
    const Net sum = board.Xor(half, carryIn);
    // The carry is (a AND b) OR (half AND carryIn), written with NANDs. For 1 + 1 + 0, half is 0,
    // the two inner NANDs give 0 and 1, and the carry is 1. In gates the whole adder takes 22
    // primitives: eight for each XOR and two for each of these three NANDs.
    return {sum, board.Nand(board.Nand(a, b), board.Nand(half, carryIn))};
}

std::vector<Net> RippleAdder(Board& board, const std::vector<Net>& a, const std::vector<Net>& b, Net carryIn,
                             const NestedLibrary* library) {
    std::vector<Net> out;
    Net carry = carryIn;
    // Only a's size is consulted, so b needs at least as many bits.
    for (size_t i = 0; i < a.size(); ++i) {
        const SumCarry sc = FullAdder(board, a[i], b[i], carry, library);
        out.push_back(sc.sum);
        carry = sc.carry;
    }
    out.push_back(carry);
    return out;
}

std::vector<Net> ArrayMultiplier(Board& board, const std::vector<Net>& a, const std::vector<Net>& b,
                                 const NestedLibrary* library) {
    // acc holds the running sum; bits no row has reached yet are unconnected, reading low.
    std::vector<Net> acc(a.size() + b.size());
    // Bit 0 of b needs no adder, since its partial product is the first running sum; b must
    // therefore hold at least one bit.
    for (size_t j = 0; j < a.size(); ++j) acc[j] = board.And(a[j], b[0]);
    for (size_t i = 1; i < b.size(); ++i) {
        // A fresh unconnected net for each row acts as a carry-in of 0.
        Net carry;
        for (size_t j = 0; j < a.size(); ++j) {
            const SumCarry sc = FullAdder(board, acc[i + j], board.And(a[j], b[i]), carry, library);
            acc[i + j] = sc.sum;
            carry = sc.carry;
        }
        // No earlier row has written this position, so the carry needs no addition. With four-bit
        // a, row 1 updates acc[1] to acc[4] and leaves its carry in acc[5], which row 2 then reads
        // as its top bit.
        acc[i + a.size()] = carry;
    }
    return acc;
}

namespace {

std::vector<Net> Inputs(Board& board, size_t count) {
    std::vector<Net> nets;
    for (size_t i = 0; i < count; ++i) nets.push_back(board.Input());
    return nets;
}

void Outputs(Board& board, const std::vector<Net>& nets) {
    for (const Net& net : nets) board.Output(net);
}

// A packaged adder of `bits` bits from instances of `part`, an adder of `partBits` bits with
// the same layout of pins.
std::unique_ptr<ChipDefinition> PackageAdder(const std::string& name, size_t bits, const ChipDefinition& part,
                                             size_t partBits) {
    DefinitionBuilder builder(name);
    Board board(builder);
    const std::vector<Net> a = Inputs(board, bits);
    const std::vector<Net> b = Inputs(board, bits);
    Net carry = board.Input();
    std::vector<Net> sums;
    // partBits has to divide bits, or the last slice would run past the end of a and b. For 64
    // bits from 8-bit parts, the second pass takes bits 8 to 15 of each operand plus the first
    // part's carry.
    for (size_t first = 0; first < bits; first += partBits) {
        std::vector<Net> in(a.begin() + static_cast<ptrdiff_t>(first), a.begin() + static_cast<ptrdiff_t>(first + partBits));
        in.insert(in.end(), b.begin() + static_cast<ptrdiff_t>(first), b.begin() + static_cast<ptrdiff_t>(first + partBits));
        in.push_back(carry);
        const std::vector<Net> out = board.Use(part, in);
        // The part's last output is its carry, which feeds the next part and joins the sums only
        // after the final one.
        sums.insert(sums.end(), out.begin(), out.end() - 1);
        carry = out.back();
    }
    sums.push_back(carry);
    Outputs(board, sums);
    return builder.Build();
}

}  // namespace

// Each block dereferences definitions finished by the blocks before it, so the order of
// construction is fixed.
NestedLibrary::NestedLibrary() {
    {
        DefinitionBuilder builder("NAND");
        Board board(builder);
        const Net a = board.Input();
        const Net b = board.Input();
        board.Output(board.Nand(a, b));
        nand = builder.Build();
    }
    {
        DefinitionBuilder builder("XOR");
        Board board(builder);
        const Net a = board.Input();
        const Net b = board.Input();
        const Net n1 = board.Use(*nand, {a, b})[0];
        const Net n2 = board.Use(*nand, {a, n1})[0];
        const Net n3 = board.Use(*nand, {b, n1})[0];
        board.Output(board.Use(*nand, {n2, n3})[0]);
        xorGate = builder.Build();
    }
    {
        DefinitionBuilder builder("FULL ADDER");
        Board board(builder);
        const Net a = board.Input();
        const Net b = board.Input();
        const Net c = board.Input();
        const Net half = board.Use(*xorGate, {a, b})[0];
        const Net sum = board.Use(*xorGate, {half, c})[0];
        const Net carry = board.Use(*nand, {board.Use(*nand, {a, b})[0], board.Use(*nand, {half, c})[0]})[0];
        board.Output(sum);
        board.Output(carry);
        fullAdder = builder.Build();
    }
    // A full adder has the pin layout of a one-bit adder, so it can serve as the part here.
    adder8 = PackageAdder("ADDER 8", 8, *fullAdder, 1);
    adder64 = PackageAdder("ADDER 64", kAdderBits, *adder8, 8);
}

std::unique_ptr<ChipDefinition> NotChainCircuit(uint32_t gates) {
    DefinitionBuilder builder("");
    Board board(builder);
    Net net = board.Input();
    // With zero gates the input net goes straight to the output; an odd count inverts the signal.
    for (uint32_t i = 0; i < gates; ++i) net = board.Not(net);
    board.Output(net);
    return builder.Build();
}

std::unique_ptr<ChipDefinition> AdderCircuit(const NestedLibrary* library) {
    DefinitionBuilder builder("");
    Board board(builder);
    const std::vector<Net> in = Inputs(board, 2 * kAdderBits + 1);
    if (library) {
        // The root's inputs are already in the packaged adder's order (a at 0 to 63, b at 64 to
        // 127, carry-in at 128), so they pass through unchanged.
        Outputs(board, board.Use(*library->adder64, in));
    } else {
        const std::vector<Net> a(in.begin(), in.begin() + kAdderBits);
        const std::vector<Net> b(in.begin() + kAdderBits, in.begin() + 2 * kAdderBits);
        Outputs(board, RippleAdder(board, a, b, in.back(), nullptr));
    }
    return builder.Build();
}

std::unique_ptr<ChipDefinition> MultiplierCircuit(const NestedLibrary* library) {
    DefinitionBuilder builder("");
    Board board(builder);
    const std::vector<Net> a = Inputs(board, kMultiplierBits);
    const std::vector<Net> b = Inputs(board, kMultiplierBits);
    Outputs(board, ArrayMultiplier(board, a, b, library));
    return builder.Build();
}

// The width may not exceed 64, the limit of the shift. A value of 5 over three signals sets 1, 0,
// 1.
void SetNumber(Circuit& circuit, size_t first, size_t width, uint64_t value) {
    for (size_t i = 0; i < width; ++i) circuit.SetInputValue(first + i, static_cast<int>((value >> i) & 1u));
}

uint64_t ReadNumber(const Circuit& circuit, size_t first, size_t width) {
    uint64_t value = 0;
    // Anything other than 1 leaves its bit clear. The same limit of 64 applies, so the adder's 65
    // outputs need a separate read for the carry.
    for (size_t i = 0; i < width; ++i)
        if (circuit.OutputValue(first + i) == 1) value |= uint64_t{1} << i;
    return value;
}

}  // namespace chipsmith::bench
