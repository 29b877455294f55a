/*
 * Builds circuits from gates, either flat in the workspace or as packaged chips nested in one
 * another, and checks that one step carries values all the way through. Package turns a lambda
 * into a definition, Use adds an instance of it and hands back its output nets, and Bars puts
 * numbered input and output signals around the result. The tests finish the wiring, call Start,
 * and then repeat Set, Step and Read. The adders and the multiplier compare the circuit with
 * ordinary integer arithmetic.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

// Arithmetic from AND and NOT gates, built flat into a builder or from nested packaged chips.
Net Nand(DefinitionBuilder& b, Net x, Net y) {
    return OutputOf(AddWired(b, ChipKind::Not, {OutputOf(AddWired(b, ChipKind::And, {x, y}))}));
}

// Four NANDs, with n shared by the two middle ones. For x = 1, y = 0: n = 1, the middle gates give
// 0 and 1, and the last gives 1. For x = y = 1: n = 0, both middle gates give 1, and the last
// gives 0.
Net Xor(DefinitionBuilder& b, Net x, Net y) {
    const Net n = Nand(b, x, y);
    return Nand(b, Nand(b, x, n), Nand(b, y, n));
}

// Adds one instance of the chip and returns a net for each of its output signals, in signal order,
// so callers can index the result or take its back() as a carry.
std::vector<Net> Use(DefinitionBuilder& b, const ChipDefinition& chip, const std::vector<Net>& inputs) {
    const uint32_t c = AddWired(b, chip, inputs);
    std::vector<Net> outputs;
    for (uint32_t k = 0; k < chip.outputSignals().size(); ++k) outputs.push_back(OutputOf(c, k));
    return outputs;
}

struct SumCarry {
    Net sum;
    Net carry;
};

// The carry is (x AND y) OR (half AND carryIn), written as a NAND of two NANDs. For 1, 0 and carry
// 1: half = 1, so the sum is 0; the inner NANDs give 1 and 0, so the carry is 1.
SumCarry FullAdder(DefinitionBuilder& b, Net x, Net y, Net carryIn) {
    const Net half = Xor(b, x, y);
    return {Xor(b, half, carryIn), Nand(b, Nand(b, x, y), Nand(b, half, carryIn))};
}

// NAND -> XOR -> full adder -> 8-bit adder -> 64-bit adder, each packaged from copies of the
// one before; an adder of n bits takes a0.., b0.., carry in and gives s0.., carry out.
struct NestedLibrary {
    explicit NestedLibrary(Library& library)
        : nand(Package(library, "NAND", 2, 1,
                       [](Inner& in) { in.Drive(0, Nand(in.builder, in.inputs[0], in.inputs[1])); })),
          xorGate(Package(library, "XOR", 2, 1,
                          [this](Inner& in) {
                              const Net a = in.inputs[0], b = in.inputs[1];
                              const Net n1 = Use(in.builder, nand, {a, b})[0];
                              const Net n2 = Use(in.builder, nand, {a, n1})[0];
                              const Net n3 = Use(in.builder, nand, {b, n1})[0];
                              in.Drive(0, Use(in.builder, nand, {n2, n3})[0]);
                          })),
          fullAdder(Package(library, "FULL ADDER", 3, 2,
                            [this](Inner& in) {
                                const Net a = in.inputs[0], b = in.inputs[1], c = in.inputs[2];
                                const Net half = Use(in.builder, xorGate, {a, b})[0];
                                in.Drive(0, Use(in.builder, xorGate, {half, c})[0]);
                                const Net ab = Use(in.builder, nand, {a, b})[0];
                                const Net hc = Use(in.builder, nand, {half, c})[0];
                                in.Drive(1, Use(in.builder, nand, {ab, hc})[0]);
                            })),
          adder8(Adder(library, "ADDER 8", 8, fullAdder, 1)),
          adder64(Adder(library, "ADDER 64", 64, adder8, 8)) {}

    // Chains bits / partBits copies of part, so bits must be a multiple of partBits, and part must
    // use the same layout with 2 * partBits + 1 inputs and partBits + 1 outputs. In ADDER 64 the
    // second copy takes inputs 8 to 15 and 72 to 79, plus the carry of the first.
    static const ChipDefinition& Adder(Library& library, const std::string& name, int bits, const ChipDefinition& part,
                                       int partBits) {
        return Package(library, name, 2 * bits + 1, bits + 1, [&](Inner& in) {
            // The carry in is the last input signal, behind both operands.
            Net carry = in.inputs.back();
            int k = 0;
            for (int first = 0; first < bits; first += partBits) {
                std::vector<Net> inputs(in.inputs.begin() + first, in.inputs.begin() + first + partBits);
                inputs.insert(inputs.end(), in.inputs.begin() + bits + first,
                              in.inputs.begin() + bits + first + partBits);
                inputs.push_back(carry);
                const std::vector<Net> out = Use(in.builder, part, inputs);
                // k runs on across the copies, so it equals bits when the loop ends and then names
                // the carry output.
                for (int i = 0; i < partBits; ++i) in.Drive(static_cast<size_t>(k++), out[static_cast<size_t>(i)]);
                // The last output of a part is its carry, which feeds the next copy or, after the
                // final one, leaves the chip.
                carry = out.back();
            }
            in.Drive(static_cast<size_t>(k), carry);
        });
    }

    // Members are initialised in the order of these declarations, and the constructor builds each
    // chip from those above it. Moving one up would make its lambda use a reference that is not
    // yet bound. The struct holds references only, so the definitions must outlive it.
    const ChipDefinition& nand;
    const ChipDefinition& xorGate;
    const ChipDefinition& fullAdder;
    const ChipDefinition& adder8;
    const ChipDefinition& adder64;
};

using FullAdderMaker = SumCarry (*)(DefinitionBuilder&, Net, Net, Net, const NestedLibrary&);
// The unused library parameter gives both makers one signature, so ArrayMultiplier can take
// either.
SumCarry FlatFullAdder(DefinitionBuilder& b, Net x, Net y, Net c, const NestedLibrary&) { return FullAdder(b, x, y, c); }
SumCarry NestedFullAdder(DefinitionBuilder& b, Net x, Net y, Net c, const NestedLibrary& library) {
    const std::vector<Net> out = Use(b, library.fullAdder, {x, y, c});
    return {out[0], out[1]};
}

// A circuit between `inputs` input and `outputs` output signals, whose bits are set and read
// as numbers, least significant bit first.
struct Bars {
    // A copy of Bars still works on the same Bench, which is why one can be returned by value; the
    // Bench must outlive them all.
    Bench& bench;
    std::vector<uint32_t> inputs;
    std::vector<uint32_t> outputs;

    Bars(Bench& b, int in, int out) : bench(b) {
        for (int i = 0; i < in; ++i) inputs.push_back(bench.Input());
        for (int k = 0; k < out; ++k) outputs.push_back(bench.Output());
    }
    // The output nets of a run of input signals. The range is not checked, so first + count must
    // stay within inputs.
    std::vector<Net> Nets(size_t first, size_t count) const {
        std::vector<Net> nets;
        for (size_t i = first; i < first + count; ++i) nets.push_back(OutputOf(inputs[i]));
        return nets;
    }
    // Net k goes to output k. Fewer nets than outputs leave the rest unconnected; more would index
    // past the end.
    void Connect(const std::vector<Net>& nets) {
        for (size_t k = 0; k < nets.size(); ++k) bench.Connect(nets[k], outputs[k], 0);
    }
    // Bit i of value goes to input first + i. The width may be 64 at most, since a larger shift of
    // a 64-bit value is undefined.
    void Set(size_t first, size_t width, uint64_t value) {
        for (size_t i = 0; i < width; ++i) bench.Set(inputs[first + i], static_cast<int>((value >> i) & 1u));
    }
    // A bit is set only where the output shows exactly 1, so every other state reads as 0. The
    // 64-bit one matters: shifting a plain int would fail for the upper half of a 64-bit sum.
    uint64_t Read(size_t first, size_t width) const {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            if (bench.Shown(outputs[first + i]) == 1) value |= uint64_t{1} << i;
        return value;
    }
};

// in0 -> out0 straight; in1 -> NOT -> out1; in2 -> AND (other input unconnected) -> out2
const ChipDefinition& Mixed(Library& library) {
    return Package(library, "MIXED", 3, 3, [](Inner& in) {
        in.Drive(0, in.inputs[0]);
        in.Drive(1, OutputOf(AddWired(in.builder, ChipKind::Not, {in.inputs[1]})));
        in.Drive(2, OutputOf(AddWired(in.builder, ChipKind::And, {in.inputs[2]})));
    });
}

class ModelCustomChips : public ::testing::Test {
protected:
    // A MIXED chip, each pin wired to its own signal on the bars.
    Bars MixedBetweenBars() {
        Bars bars(bench, 3, 3);
        const uint32_t chip = bench.Add(Mixed(bench.library), bars.Nets(0, 3));
        for (uint32_t k = 0; k < 3; ++k) bench.Connect(OutputOf(chip, k), bars.outputs[k], 0);
        return bars;
    }
    Bench bench;
};

TEST_F(ModelCustomChips, ValuesPassThroughTheInsideInTheSameStep) {
    Bars bars = MixedBetweenBars();
    bench.Start();
    struct Case {
        uint64_t in, out;
    };
    // out0 = in0, out1 = NOT in1, out2 = in2 AND an unconnected (low) input
    for (const Case& c : {Case{0b000, 0b010}, Case{0b111, 0b001}, Case{0b101, 0b011}, Case{0b010, 0b000}}) {
        // For 0b101, in0 = 1 gives out0 = 1, in1 = 0 gives out1 = 1, and out2 stays 0 whatever in2
        // is: together 0b011.
        bars.Set(0, 3, c.in);
        bench.circuit().Step();
        EXPECT_EQ(bars.Read(0, 3), c.out) << c.in;
    }
}

TEST_F(ModelCustomChips, InDebugModeOnlyDirectWiresPassThrough) {
    Bars bars = MixedBetweenBars();
    Circuit& circuit = bench.Start();
    // This step, taken before debug mode is on, gives the second output its 1. The last checks
    // depend on that old value, because a NOT that ran on the new input would show 0.
    circuit.Step();  // inputs 0: outputs 0, 1, 0
    circuit.debugMode = true;
    bars.Set(0, 3, 0b111);
    circuit.Step();
    circuit.DebugStep();
    EXPECT_EQ(bench.Shown(bars.outputs[0]), 1);
    EXPECT_EQ(bench.Shown(bars.outputs[1]), 1);  // the inner NOT did not run
    EXPECT_EQ(bench.Shown(bars.outputs[2]), 0);
}

// The driver initialises only the workspace's chips at the start of a step: an inner chip with
// nothing connected is never reached, so it never drives its output.
TEST_F(ModelCustomChips, TheDriverDoesNotVisitInnerChips) {
    const ChipDefinition& idle = Package(bench.library, "IDLE", 1, 2, [](Inner& in) {
        in.Drive(0, in.inputs[0]);
        in.Drive(1, OutputOf(in.builder.AddPrimitive(ChipKind::Not)));
    });
    Bars bars(bench, 1, 2);
    const uint32_t chip = bench.Add(idle, bars.Nets(0, 1));
    bars.Connect({OutputOf(chip, 0), OutputOf(chip, 1)});
    bench.Start();
    for (int value : {1, 0, 1}) {
        bars.Set(0, 1, static_cast<uint64_t>(value));
        bench.circuit().Step();
        EXPECT_EQ(bench.Shown(bars.outputs[0]), value);
        // A NOT that ran on a low input would show 1, so the 0 is what tells that the gate was not
        // reached.
        EXPECT_EQ(bench.Shown(bars.outputs[1]), 0);
        EXPECT_TRUE(bench.Fed(bars.outputs[1]));
    }
}

// Instances share the definition and own their state: each RAND draws on its own edge and keeps
// its own bit.
TEST_F(ModelCustomChips, EachInstanceOfADefinitionKeepsItsOwnState) {
    const ChipDefinition& coin = Package(bench.library, "COIN", 1, 1, [](Inner& in) {
        in.Drive(0, OutputOf(AddWired(in.builder, ChipKind::Rand, {in.inputs[0]})));
    });
    // Scripted bits make the draws predictable, and their count shows how many edges were seen.
    bench.bits = ScriptedBits({1, 0, 0});
    Bars bars(bench, 2, 2);
    bars.Connect({OutputOf(bench.Add(coin, bars.Nets(0, 1))), OutputOf(bench.Add(coin, bars.Nets(1, 1)))});
    bench.Start();
    struct Case {
        uint64_t in, out;
        size_t draws;
    };
    // bit i is instance i; the draws give 1, 0, 0: the first keeps its 1 while the second
    // draws, the second stays armed while the first draws again
    for (const Case& c : {Case{0b01, 0b01, 1}, Case{0b10, 0b01, 2}, Case{0b11, 0b00, 3}}) {
        // In the third case both inputs are high, but the second was high already, so there is one
        // new draw and the total is 3, not 4. That draw is a 0 and replaces the first instance's
        // 1.
        bars.Set(0, 2, c.in);
        bench.circuit().Step();
        EXPECT_EQ(bars.Read(0, 2), c.out) << c.in;
        EXPECT_EQ(bench.bits.draws(), c.draws) << c.in;
    }
}

// Inside a packaged chip nothing makes a constant drive by itself: it feeds the inputs it drives
// when their chip is initialised for the step, and a chip that its constants drive shows its
// outputs from the first step even with no inputs of its own.
TEST_F(ModelCustomChips, AnInnerConstantFeedsTheChipsItDrivesInEveryStep) {
    struct Case {
        const char* name;
        int inputs;
        std::function<void(Inner&)> build;
        std::vector<std::pair<int, int>> steps;  // {input, output}
    };
    // NOT LOW has no inputs, so the first number of its steps is ignored.
    const Case cases[] = {
        {"AND HIGH", 1,
         [](Inner& in) {
             in.Drive(0, OutputOf(AddWired(in.builder, ChipKind::And,
                                           {in.inputs[0], OutputOf(in.builder.AddPrimitive(ChipKind::High))})));
         },
         {{1, 1}, {0, 0}, {1, 1}}},
        {"AND LOW", 1,
         [](Inner& in) {
             in.Drive(0, OutputOf(AddWired(in.builder, ChipKind::And,
                                           {in.inputs[0], OutputOf(in.builder.AddPrimitive(ChipKind::Low))})));
         },
         {{1, 0}, {0, 0}, {1, 0}}},
        {"NOT LOW", 0,
         [](Inner& in) {
             in.Drive(0, OutputOf(AddWired(in.builder, ChipKind::Not, {OutputOf(in.builder.AddPrimitive(ChipKind::Low))})));
         },
         {{0, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A Bench of its own for each case, in place of the fixture's, so no chip or circuit state
        // carries over from the case before.
        Bench b;
        const ChipDefinition& chip = Package(b.library, c.name, c.inputs, 1, c.build);
        Bars bars(b, c.inputs, 1);
        bars.Connect({OutputOf(b.Add(chip, bars.Nets(0, static_cast<size_t>(c.inputs))))});
        b.Start();
        for (auto [input, output] : c.steps) {
            // With no inputs bars.inputs is empty, and setting bit 0 would index past its end.
            if (c.inputs > 0) bars.Set(0, 1, static_cast<uint64_t>(input));
            b.circuit().Step();
            EXPECT_TRUE(b.Fed(bars.outputs[0])) << "step " << b.circuit().stepNumber();
            EXPECT_EQ(b.Shown(bars.outputs[0]), output) << "step " << b.circuit().stepNumber();
        }
    }
}

struct AdderCase {
    uint64_t a, b;
    int carryIn;
};

std::vector<AdderCase> AdderCases() {
    // The chosen cases cover a carry out of bit 0, a carry that ripples through all 64 bits,
    // started once by b and once by the carry in, and a carry made by the top bits alone while the
    // carry in leaves a sum of 1.
    std::vector<AdderCase> cases{
        {0, 0, 0}, {1, 1, 0}, {~0ull, 1, 0}, {~0ull, 0, 1}, {0x8000000000000000ull, 0x8000000000000000ull, 1}};
    // The fixed seed yields the same numbers in every run, so a failure can be repeated and both
    // adders get the same cases.
    std::mt19937_64 random(7);
    for (int i = 0; i < 6; ++i) cases.push_back({random(), random(), static_cast<int>(random() & 1)});
    return cases;
}

// A test wires its adder between the bars and then calls Check, which starts the circuit. Inputs 0
// to 63 are a, 64 to 127 are b and 128 is the carry in; outputs 0 to 63 are the sum and 64 is the
// carry out.
class ModelAdders : public ::testing::Test {
protected:
    void Check() {
        bench.Start();
        for (const AdderCase& c : AdderCases()) {
            bars.Set(0, 64, c.a);
            bars.Set(64, 64, c.b);
            bars.Set(128, 1, static_cast<uint64_t>(c.carryIn));
            bench.circuit().Step();
            const uint64_t sum = c.a + c.b + static_cast<uint64_t>(c.carryIn);
            // The sum wraps at 64 bits, and a result below a shows that it did. The second test
            // catches the one wrap that lands on a itself: a = 5, b = ~0 and carry 1 give 5 again,
            // with a carry out.
            const bool carry = sum < c.a || (c.carryIn && sum == c.a);
            EXPECT_EQ(bars.Read(0, 64), sum) << c.a << " + " << c.b;
            EXPECT_EQ(bars.Read(64, 1), carry ? 1u : 0u) << c.a << " + " << c.b;
        }
    }
    Bench bench;
    // Must stay below bench, because building the bars adds signals to it.
    Bars bars{bench, 129, 65};
};

TEST_F(ModelAdders, TheFlatRippleAdderAdds) {
    Net carry = OutputOf(bars.inputs[128]);
    std::vector<Net> out;
    for (size_t i = 0; i < 64; ++i) {
        const SumCarry sc = FullAdder(bench.builder, OutputOf(bars.inputs[i]), OutputOf(bars.inputs[64 + i]), carry);
        out.push_back(sc.sum);
        carry = sc.carry;
    }
    // The last carry becomes net 64, where Check reads the carry out.
    out.push_back(carry);
    bars.Connect(out);
    Check();
}

TEST_F(ModelAdders, TheAdderNestedFiveLevelsDeepAdds) {
    NestedLibrary library(bench.library);
    EXPECT_EQ(library.adder64.nestingDepth(), 4u);  // below it: ADDER 8, FULL ADDER, XOR, NAND
    bars.Connect(Use(bench.builder, library.adder64, bars.Nets(0, 129)));
    Check();
}

// AND gates for the partial products, rows of full adders; a null net reads low.
std::vector<Net> ArrayMultiplier(DefinitionBuilder& b, const std::vector<Net>& x, const std::vector<Net>& y,
                                 FullAdderMaker fullAdder, const NestedLibrary& library) {
    // One bit of the product, x[j] AND y[i], with weight i + j. Every call adds a gate, so it is
    // called once per pair.
    auto partial = [&](size_t i, size_t j) { return OutputOf(AddWired(b, ChipKind::And, {x[j], y[i]})); };
    // All nets start null. Row 0 fills the first x.size() of them, so row 1 finds its top entry
    // still null and adds a low bit there.
    std::vector<Net> acc(x.size() + y.size());
    for (size_t j = 0; j < x.size(); ++j) acc[j] = partial(0, j);
    for (size_t i = 1; i < y.size(); ++i) {
        Net carry;
        for (size_t j = 0; j < x.size(); ++j) {
            const SumCarry sc = fullAdder(b, acc[i + j], partial(i, j), carry, library);
            acc[i + j] = sc.sum;
            carry = sc.carry;
        }
        // The carry lands just above the bits this row has summed, and the next row adds it as its
        // top bit. With 8 by 8 bits, row 1 fills entry 9 and row 7 fills entry 15, the last.
        acc[i + x.size()] = carry;
    }
    return acc;
}

TEST(ModelMultiplier, TheArrayMultiplierMultipliesFlatAndNested) {
    for (FullAdderMaker maker : {FlatFullAdder, NestedFullAdder}) {
        Bench bench;
        // Packaged for the flat maker as well, which ignores it, because ArrayMultiplier takes a
        // library either way.
        NestedLibrary library(bench.library);
        Bars bars(bench, 16, 16);
        bars.Connect(ArrayMultiplier(bench.builder, bars.Nets(0, 8), bars.Nets(8, 8), maker, library));
        bench.Start();
        // 255 * 255 = 65025 is the largest product and sets the top output bit, 15.
        for (auto [x, y] : {std::pair<uint64_t, uint64_t>{0, 0}, {255, 255}, {13, 11}, {128, 3}, {1, 200}}) {
            bars.Set(0, 8, x);
            bars.Set(8, 8, y);
            bench.circuit().Step();
            EXPECT_EQ(bars.Read(0, 16), x * y) << x << " * " << y;
        }
    }
}

// Level k holds a NOT followed by an instance of level k - 1; each step must reach the bottom.
TEST_F(ModelCustomChips, ChipsNestedSixtyFourLevelsDeepCompleteAStep) {
    const ChipDefinition* level = nullptr;
    for (int depth = 1; depth <= 64; ++depth) {
        // Captured by value, since level is about to be reassigned. It is null for L1, where the
        // chain ends in the NOT alone.
        const ChipDefinition* below = level;
        level = &Package(bench.library, "L" + std::to_string(depth), 1, 1, [below](Inner& in) {
            const Net inverted = OutputOf(AddWired(in.builder, ChipKind::Not, {in.inputs[0]}));
            in.Drive(0, below ? Use(in.builder, *below, {inverted})[0] : inverted);
        });
    }
    // The depth counts the levels below a chip: L1 holds just a gate and has depth 0, so L64 has
    // 63.
    EXPECT_EQ(level->nestingDepth(), 63u);
    Bars bars(bench, 1, 1);
    bars.Connect(Use(bench.builder, *level, bars.Nets(0, 1)));
    bench.Start();
    for (int value : {1, 0, 1}) {
        bars.Set(0, 1, static_cast<uint64_t>(value));
        bench.circuit().Step();
        EXPECT_EQ(bench.Shown(bars.outputs[0]), value);  // an even number of NOTs
    }
}

TEST_F(ModelCustomChips, AMillionNotGatesInAPackagedChainCompleteAStep) {
    // The length must stay even for the output to equal the input. A step that took a call frame
    // for each gate would need a million nested frames here.
    constexpr int kLength = 1'000'000;
    const ChipDefinition& chain = Package(bench.library, "CHAIN", 1, 1, [](Inner& in) {
        Net net = in.inputs[0];
        for (int i = 0; i < kLength; ++i) net = OutputOf(AddWired(in.builder, ChipKind::Not, {net}));
        in.Drive(0, net);
    });
    Bars bars(bench, 1, 1);
    bars.Connect(Use(bench.builder, chain, bars.Nets(0, 1)));
    bench.Start();
    for (int value : {1, 0}) {
        bars.Set(0, 1, static_cast<uint64_t>(value));
        bench.circuit().Step();
        EXPECT_EQ(bench.Shown(bars.outputs[0]), value);
    }
}

}  // namespace
}  // namespace chipsmith::model
