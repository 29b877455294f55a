/*
 * Checks chips built from other chips: that placed copies are self-contained, and that values
 * cross the inside of a package within one step. Circuits are packaged by a lambda that wires
 * inner gates between interface signals, then placed or added to the workspace and wired to input
 * and output bars. A test sets the bar inputs, runs a step and reads the bar outputs. Adders, a
 * multiplier, deep nesting and a very long chain then compare whole circuits with integer
 * arithmetic or with a known parity of NOTs.
 */
#include "SimulationFixture.h"

#include <random>

#include "support/circuit/LogicCircuits.h"

namespace chipsmith {
namespace {

using namespace circuit;

class CustomChips : public SimulationTest {
protected:
    // in0 -> out0 straight; in1 -> NOT -> out1; in2 -> AND (other input unconnected) -> out2
    CustomChip* MakeMixed() {
        // The build function runs with the interface signals already made: `inputs` drive the
        // inside through their output pins, and `outputs` collect through their input pins.
        return Package(ws.library, "MIXED", 3, 3, [](InnerCircuit& inner) {
            Wire(inner.inputs[0]->outputPins[0], inner.outputs[0]->inputPins[0]);
            NotGate* gate = MakeNot(inner.holder, inner.style);
            Wire(inner.inputs[1]->outputPins[0], gate->inputPins[0]);
            Wire(gate->outputPins[0], inner.outputs[1]->inputPins[0]);
            AndGate* both = MakeAnd(inner.holder, inner.style);
            Wire(inner.inputs[2]->outputPins[0], both->inputPins[0]);
            Wire(both->outputPins[0], inner.outputs[2]->inputPins[0]);
        });
    }
    // A placed copy of MIXED, each pin wired to its own signal on the bars.
    BarCircuit MixedBetweenBars() {
        CustomChip* chip = ws.Place(*MakeMixed());
        BarCircuit bars = MakeBars(ws, 3, 3);
        for (int i = 0; i < 3; ++i) {
            Wire(bars.inputs[i]->outputPins[0], chip->inputPins[i]);
            Wire(chip->outputPins[i], bars.outputs[i]->inputPins[0]);
        }
        return bars;
    }
};

TEST_F(CustomChips, ACopyPointsIntoItselfAndNowhereElse) {
    NestedLibrary library(ws.library);
    CustomChip* copy = ws.Place(*library.fullAdder);
    Node& root = copy->node();
    // A null pointer counts as outside, so a lost link fails in the same way as one that leads
    // back to the original.
    auto inside = [&](const Component* c) { return c && c->node().IsChildOf(&root); };
    size_t pins = 0;
    for (Pin* pin : root.GetComponentsInChildren<Pin>(true)) {
        ++pins;
        EXPECT_TRUE(inside(pin->chip));
        // Pins without a parent are allowed, since an unconnected input has none.
        if (pin->parentPin) {
            EXPECT_TRUE(inside(pin->parentPin));
        }
        for (Pin* child : pin->childPins) EXPECT_TRUE(inside(child));
    }
    // Guards against a search that finds few or no pins, in which case the checks above would pass
    // without testing the nested chips.
    EXPECT_GT(pins, 100u);
    for (Chip* chip : root.GetComponentsInChildren<Chip>(true)) {
        // The link has to hold both ways: the pin lies in the copy and names this very chip, not
        // merely some chip within the copy.
        for (Pin* pin : chip->inputPins) EXPECT_TRUE(inside(pin) && pin->chip == chip);
        for (Pin* pin : chip->outputPins) EXPECT_TRUE(inside(pin) && pin->chip == chip);
        if (auto* custom = dynamic_cast<CustomChip*>(chip)) {
            for (auto* s : custom->inputSignals) EXPECT_TRUE(inside(s));
            for (auto* s : custom->outputSignals) EXPECT_TRUE(inside(s));
        }
    }
}

TEST_F(CustomChips, InnerChipsRunNoHooksAndTheDriverDoesNotVisitThem) {
    CustomChip* chip = ws.Place(*MakeMixed());
    platform.Frame();
    for (Chip* inner : chip->node().GetComponentsInChildren<Chip>(true))
        if (inner != chip) {
            EXPECT_FALSE(inner->IsAwake());
        }
}

TEST_F(CustomChips, ValuesPassThroughTheInsideInTheSameStep) {
    BarCircuit bars = MixedBetweenBars();
    struct Case {
        uint64_t in, out;
    };
    // out0 = in0, out1 = NOT in1, out2 = in2 AND an unconnected (low) input
    for (const Case& c : {Case{0b000, 0b010}, Case{0b111, 0b001}, Case{0b101, 0b011}, Case{0b010, 0b000}}) {
        // Bit i of the number is input i. For 0b101, in0 gives 1, NOT in1 gives 1 and in2 AND 0
        // gives 0, which reads back as 0b011.
        bars.SetInputs(0, 3, c.in);
        ws.Step();
        EXPECT_EQ(bars.ReadOutputs(0, 3), c.out) << c.in;
    }
}

TEST_F(CustomChips, InDebugModeOnlyDirectWiresPassThrough) {
    BarCircuit bars = MixedBetweenBars();
    // An ordinary step first, so that output 1 holds a 1 which only the inner NOT could change.
    ws.Step();  // inputs 0: outputs 0, 1, 0
    ws.simulation->SetDebugMode(true);
    bars.SetInputs(0, 3, 0b111);
    ws.Step();
    ws.simulation->DebugStep();
    EXPECT_EQ(bars.outputs[0]->currentState, 1);
    // With input 1 now high, a running NOT would have turned this to 0; the 1 is left over from
    // the earlier step.
    EXPECT_EQ(bars.outputs[1]->currentState, 1);  // the inner NOT did not run
    EXPECT_EQ(bars.outputs[2]->currentState, 0);
}

struct AdderCase {
    uint64_t a, b;
    int carryIn;
};

class Adders : public CustomChips {
protected:
    // 64 + 64 + 1 inputs for a, b and the carry in, and 64 + 1 outputs for the sum and the carry
    // out. Check and the adder tests rely on this order.
    BarCircuit bars = MakeBars(ws, 129, 65);
    void Check(const std::vector<AdderCase>& cases) {
        for (const AdderCase& c : cases) {
            bars.SetInputs(0, 64, c.a);
            bars.SetInputs(64, 64, c.b);
            bars.SetInputs(128, 1, static_cast<uint64_t>(c.carryIn));
            ws.Step();
            const uint64_t sum = c.a + c.b + static_cast<uint64_t>(c.carryIn);
            // The 64-bit sum wraps, so the carry is inferred from it. A sum below a has wrapped;
            // with a carry in, b = 2^64 - 1 wraps exactly back to a, as in 0 + (2^64 - 1) + 1 = 0,
            // which the second condition catches.
            const bool carry = sum < c.a || (c.carryIn && sum == c.a);
            EXPECT_EQ(bars.ReadOutputs(0, 64), sum) << c.a << " + " << c.b;
            EXPECT_EQ(bars.ReadOutputs(64, 1), carry ? 1u : 0u) << c.a << " + " << c.b;
        }
    }
    static std::vector<AdderCase> Cases() {
        // The fixed cases send a carry through all 64 bits, once from b and once from the carry
        // in, and then add two top bits, where the sum is 1 with a carry.
        std::vector<AdderCase> cases{{0, 0, 0}, {1, 1, 0}, {~0ull, 1, 0}, {~0ull, 0, 1}, {0x8000000000000000ull, 0x8000000000000000ull, 1}};
        // The fixed seed gives both adders the same random cases in each run.
        std::mt19937_64 random(7);
        for (int i = 0; i < 6; ++i) cases.push_back({random(), random(), static_cast<int>(random() & 1)});
        return cases;
    }
};

TEST_F(Adders, TheFlatRippleAdderAdds) {
    // The gates go into the workspace's own chip list here, unlike gates inside a package.
    Board board{holder(), &ws.chips->allChips};
    const auto in = bars.InputNets();
    const std::vector<Pin*> a(in.begin(), in.begin() + 64), b(in.begin() + 64, in.begin() + 128);
    bars.Connect(RippleAdder(board, a, b, in[128], FlatFullAdder));
    Check(Cases());
}

TEST_F(Adders, TheAdderNestedFiveLevelsDeepAdds) {
    NestedLibrary library(ws.library);
    Board board{holder(), &ws.chips->allChips};
    // The same 129 nets, in the same order, feed one placed copy of the packaged adder, so both
    // adders can share Check.
    bars.Connect(Use(board, *library.adder64, bars.InputNets()));
    Check(Cases());
}

TEST_F(CustomChips, TheArrayMultiplierMultipliesFlatAndNested) {
    NestedLibrary library(ws.library);
    for (FullAdderMaker maker : {FlatFullAdder, NestedFullAdder}) {
        // Each maker gets its own scene and workspace, so the nested multiplier does not run
        // beside the flat one. The library stays in the fixture's workspace and is reused.
        HeadlessPlatform scene;
        Workspace w(scene.engine);
        BarCircuit bars = MakeBars(w, 16, 32);
        Board board{w.implementation, &w.chips->allChips};
        const auto in = bars.InputNets();
        const std::vector<Pin*> a(in.begin(), in.begin() + 8), b(in.begin() + 8, in.end());
        bars.Connect(ArrayMultiplier(board, a, b, maker, &library));
        for (auto [x, y] : {std::pair<uint64_t, uint64_t>{0, 0}, {255, 255}, {13, 11}, {128, 3}, {1, 200}}) {
            bars.SetInputs(0, 8, x);
            bars.SetInputs(8, 8, y);
            w.Step();
            // Sixteen outputs are enough to compare: the largest product, 255 * 255 = 65025, is
            // below 65536.
            EXPECT_EQ(bars.ReadOutputs(0, 16), x * y) << x << " * " << y;
        }
    }
}

// Level k holds a NOT followed by a copy of level k - 1; each step must reach the bottom.
TEST_F(CustomChips, ChipsNestedSixtyFourLevelsDeepCompleteAStep) {
    CustomChip* level = nullptr;
    for (int depth = 1; depth <= 64; ++depth) {
        // Taken before `level` is overwritten, because the lambda copies the previous level into
        // the new one. It is null at depth 1, where the NOT feeds the output directly.
        const CustomChip* below = level;
        level = Package(ws.library, "L" + std::to_string(depth), 1, 1, [&](InnerCircuit& inner) {
            // No chip list is given: gates inside a package are reached by signals, not by the
            // driver.
            Board board{inner.holder, nullptr, inner.style};
            NotGate* gate = MakeNot(inner.holder, inner.style);
            Wire(inner.inputs[0]->outputPins[0], gate->inputPins[0]);
            Pin* out = below ? Use(board, *below, {gate->outputPins[0]})[0] : gate->outputPins[0];
            Wire(out, inner.outputs[0]->inputPins[0]);
        });
    }
    CustomChip* chip = ws.Place(*level);
    BarCircuit bars = MakeBars(ws, 1, 1);
    Wire(bars.inputs[0]->outputPins[0], chip->inputPins[0]);
    Wire(chip->outputPins[0], bars.outputs[0]->inputPins[0]);
    // The value changes each time, so an output left over from the step before would be noticed.
    for (int value : {1, 0, 1}) {
        bars.inputs[0]->currentState = value;
        ws.Step();
        EXPECT_EQ(bars.outputs[0]->currentState, value);  // an even number of NOTs
    }
}

// The chain sits inside a packaged chip, so its million gates run no hooks of their own.
TEST_F(CustomChips, AMillionNotGatesInAChainCompleteAStep) {
    // An even length, so the chain returns its input unchanged. Propagation that nested a call for
    // every gate would need a call stack a million gates deep.
    constexpr int length = 1'000'000;
    CustomChip* chain = Package(holder(), "CHAIN", 1, 1, [](InnerCircuit& inner) {
        Pin* net = inner.inputs[0]->outputPins[0];
        for (int i = 0; i < length; ++i) {
            NotGate* gate = MakeNot(inner.holder, inner.style);
            Wire(net, gate->inputPins[0]);
            net = gate->outputPins[0];
        }
        Wire(net, inner.outputs[0]->inputPins[0]);
    });
    // The package itself is added, not a placed copy, which spares the test from duplicating a
    // million gates.
    ws.Add(chain);
    BarCircuit bars = MakeBars(ws, 1, 1);
    Wire(bars.inputs[0]->outputPins[0], chain->inputPins[0]);
    Wire(chain->outputPins[0], bars.outputs[0]->inputPins[0]);
    for (int value : {1, 0}) {
        bars.inputs[0]->currentState = value;
        ws.Step();
        EXPECT_EQ(bars.outputs[0]->currentState, value);
    }
}

}  // namespace
}  // namespace chipsmith
