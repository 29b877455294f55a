/*
 * Builds small and very large circuits through the public interface and checks their outputs frame
 * by frame. Most tests wire a definition with DefinitionBuilder, turn it into a Circuit with Make,
 * set the inputs and call StepFrame, then read the outputs; the cycle search is checked on the
 * builder alone. Inputs have to be set before the frame whose step is to use them. Input and
 * output signals are addressed by their position among signals of their kind, not by the component
 * index the builder returns. Each test owns its clock, which StepFrame moves forward.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "simulation/Circuit.h"

namespace chipsmith {
namespace {

using model::ScriptedBits;

// Reports a failed creation with the error's text. EXPECT is used because a fatal gtest assertion
// cannot stand in a function that returns a value.
std::unique_ptr<Circuit> Make(const ChipDefinition& def, RandomBits& bits) {
    Sentence error;
    auto circuit = Circuit::Create(def, bits, error);
    EXPECT_TRUE(circuit) << error.Plain();
    return circuit;
}

// One frame of 0.1 s, long enough for a step.
void StepFrame(Circuit& circuit, double& time, KeyboardInput keys = {}) {
    // The clock advances before the frame, so the first frame of a test that starts at 0 is at 0.1
    // s.
    time += 0.1;
    circuit.Frame({time, 0.1f, keys});
}

// A recursive search would need one call frame per chip of the path.
TEST(Circuit, TheCycleSearchAlongAVeryLongLoopDoesNotRecurse) {
    constexpr uint32_t length = 300'000;
    DefinitionBuilder b("");
    for (uint32_t i = 0; i < length; ++i) b.AddPrimitive(ChipKind::Not);
    // Relies on component indices running from 0 in the order of adding, so chip i is simply i.
    for (uint32_t i = 0; i + 1 < length; ++i) b.Connect(i, 0, i + 1, 0);
    b.Connect(length - 1, 0, 0, 0);
    EXPECT_TRUE(b.MarkCyclesFrom(0));
    // Only the wire that closes the loop, from the last chip back into chip 0, is marked cyclic;
    // the forward wire into chip 1 stays ordinary.
    EXPECT_TRUE(b.IsCyclic(0, 0));
    EXPECT_FALSE(b.IsCyclic(1, 0));
}

// A and B into AND, the output lit only with both on; an unconnected AND input reads low.
TEST(Circuit, AndGateWaitsForBothInputsAndUnconnectedReadsLow) {
    DefinitionBuilder b("");
    const uint32_t in0 = b.AddPrimitive(ChipKind::InputSignal);
    const uint32_t in1 = b.AddPrimitive(ChipKind::InputSignal);
    const uint32_t gate = b.AddPrimitive(ChipKind::And);
    // Only its first input is wired. With in0 at 1 it computes 1 AND 0, so the second output stays
    // 0 in every row.
    const uint32_t half = b.AddPrimitive(ChipKind::And);
    const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
    const uint32_t out2 = b.AddPrimitive(ChipKind::OutputSignal);
    b.Connect(in0, 0, gate, 0);
    b.Connect(in1, 0, gate, 1);
    b.Connect(gate, 0, out, 0);
    b.Connect(in0, 0, half, 0);
    b.Connect(half, 0, out2, 0);
    auto def = b.Build();
    ScriptedBits bits({0});
    auto circuit = Make(*def, bits);
    double time = 0;
    // Each row is in0, in1 and the expected output of the fully wired gate.
    const int table[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}};
    for (const auto& row : table) {
        circuit->SetInputValue(0, row[0]);
        circuit->SetInputValue(1, row[1]);
        StepFrame(*circuit, time);
        EXPECT_EQ(circuit->OutputValue(0), row[2]);
        EXPECT_EQ(circuit->OutputLit(0), row[2] == 1);
        EXPECT_EQ(circuit->OutputValue(1), 0);
    }
}

// Wraps a single source chip in a definition with one output signal per output pin. The signals
// are added in pin order, so output k of the packaged chip carries pin k of the source.
std::unique_ptr<ChipDefinition> Package(const std::string& name, ChipKind source) {
    DefinitionBuilder b(name);
    const uint32_t chip = b.AddPrimitive(source);
    const PinCounts pins = b.Pins(chip);
    for (uint32_t k = 0; k < pins.outputs; ++k) {
        const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
        b.Connect(chip, k, out, 0);
    }
    return b.Build();
}

// A constant or keyboard drives by itself in the workspace; packaged, it must still drive.
TEST(Circuit, PackagedConstantShowsFromTheFirstStep) {
    auto high = Package("ONE", ChipKind::High);
    DefinitionBuilder b("");
    const uint32_t chip = b.AddCustom(*high);
    const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
    b.Connect(chip, 0, out, 0);
    auto def = b.Build();
    ScriptedBits bits({0});
    auto circuit = Make(*def, bits);
    double time = 0;
    // Later steps matter too: nothing changes after the first one, yet the constant has to keep
    // its output lit.
    for (int i = 0; i < 3; ++i) {
        StepFrame(*circuit, time);
        EXPECT_EQ(circuit->OutputValue(0), 1) << "step " << i;
        EXPECT_TRUE(circuit->OutputLit(0)) << "step " << i;
    }
}

TEST(Circuit, PackagedKeyboardShowsTheCodeWhileTheKeyIsHeld) {
    auto key = Package("KEYS", ChipKind::Keyboard);
    DefinitionBuilder b("");
    const uint32_t chip = b.AddCustom(*key);
    std::vector<uint32_t> outs;
    for (uint32_t k = 0; k < kKeyboardBits; ++k) {
        outs.push_back(b.AddPrimitive(ChipKind::OutputSignal));
        b.Connect(chip, k, outs.back(), 0);
    }
    auto def = b.Build();
    ScriptedBits bits({0});
    auto circuit = Make(*def, bits);
    const auto code = [&] {
        int value = 0;
        // Output 0 is the most significant bit. For 'A' the bits end in 1000001, which folds to
        // 65; leading zeros leave the value at 0.
        for (size_t k = 0; k < outs.size(); ++k) value = value * 2 + circuit->OutputValue(k);
        return value;
    };
    double time = 0;
    StepFrame(*circuit, time, {true, U'A'});
    EXPECT_EQ(code(), 65);
    StepFrame(*circuit, time, {true, 0});  // still held
    EXPECT_EQ(code(), 65);
    // Releasing the key clears the code; a frame that merely brings no new character does not.
    StepFrame(*circuit, time, {false, 0});
    EXPECT_EQ(code(), 0);
}

TEST(Circuit, RandDrawsOnlyOnARisingInput) {
    DefinitionBuilder b("");
    const uint32_t in = b.AddPrimitive(ChipKind::InputSignal);
    const uint32_t rand = b.AddPrimitive(ChipKind::Rand);
    const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
    b.Connect(in, 0, rand, 0);
    b.Connect(rand, 0, out, 0);
    auto def = b.Build();
    ScriptedBits bits({1, 0});
    auto circuit = Make(*def, bits);
    double time = 0;
    // The rises at steps 1 and 4 draw 1 and then 0. The held 1 at step 2 and the low at step 3
    // keep the first bit, and -1 at step 5 keeps the second.
    const int inputs[] = {0, 1, 1, 0, 1, -1, 0};
    const int expected[] = {0, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < std::size(inputs); ++i) {
        circuit->SetInputValue(0, inputs[i]);
        StepFrame(*circuit, time);
        EXPECT_EQ(circuit->OutputValue(0), expected[i]) << "step " << i;
    }
    // Catches an extra draw that happens to return the bit already shown.
    EXPECT_EQ(bits.draws(), 2u);
}

// A float clock stops advancing by 0.1 s after about 2^20 s of frame time: steps would stall.
TEST(Circuit, StepsGoOnAfterMillionsOfSecondsOfFrameTime) {
    DefinitionBuilder b("");
    const uint32_t in = b.AddPrimitive(ChipKind::InputSignal);
    const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
    b.Connect(in, 0, out, 0);
    auto def = b.Build();
    ScriptedBits bits({0});
    auto circuit = Make(*def, bits);
    // Neighbouring floats are a whole second apart here, so adding 0.1 to a float would change
    // nothing; a double still resolves it.
    double time = 10'000'000;  // about 100 million runner steps
    for (int i = 0; i < 100; ++i) StepFrame(*circuit, time);
    // The exact count also shows that the jump from 0 to ten million seconds in the first frame is
    // not made up for with extra steps.
    EXPECT_EQ(circuit->stepNumber(), 100);
}

// Deep circuits run on the work stack, not the call stack.
TEST(Circuit, MillionNotChainAndSixtyFourLevelsOfNesting) {
    DefinitionBuilder chain("");
    const uint32_t in = chain.AddPrimitive(ChipKind::InputSignal);
    uint32_t previous = in;
    constexpr int kGates = 1'000'000;
    for (int i = 0; i < kGates; ++i) {
        const uint32_t gate = chain.AddPrimitive(ChipKind::Not);
        chain.Connect(previous, 0, gate, 0);
        previous = gate;
    }
    const uint32_t out = chain.AddPrimitive(ChipKind::OutputSignal);
    chain.Connect(previous, 0, out, 0);
    auto chainDef = chain.Build();
    ScriptedBits bits({0});
    auto circuit = Make(*chainDef, bits);
    double time = 0;
    circuit->SetInputValue(0, 1);
    StepFrame(*circuit, time);
    EXPECT_EQ(circuit->OutputValue(0), 1);  // an even number of inversions

    // Keeps every level alive while the next ones are built on it. The definitions sit behind
    // pointers, so they stay in place when the vector grows.
    std::vector<std::unique_ptr<ChipDefinition>> levels;
    {
        DefinitionBuilder b("L0");
        const uint32_t i = b.AddPrimitive(ChipKind::InputSignal);
        const uint32_t n = b.AddPrimitive(ChipKind::Not);
        const uint32_t o = b.AddPrimitive(ChipKind::OutputSignal);
        b.Connect(i, 0, n, 0);
        b.Connect(n, 0, o, 0);
        levels.push_back(b.Build());
    }
    // Each level only passes its input through the level below, so the whole nest holds a single
    // inverter, the one in L0.
    for (int depth = 1; depth < 64; ++depth) {
        DefinitionBuilder b("L" + std::to_string(depth));
        const uint32_t i = b.AddPrimitive(ChipKind::InputSignal);
        const uint32_t c = b.AddCustom(*levels.back());
        const uint32_t o = b.AddPrimitive(ChipKind::OutputSignal);
        b.Connect(i, 0, c, 0);
        b.Connect(c, 0, o, 0);
        levels.push_back(b.Build());
    }
    // L0 contains no custom chip and counts as depth 0, so the 64th definition has depth 63.
    EXPECT_EQ(levels.back()->nestingDepth(), 63u);
    DefinitionBuilder top("");
    const uint32_t i = top.AddPrimitive(ChipKind::InputSignal);
    const uint32_t c = top.AddCustom(*levels.back());
    const uint32_t o = top.AddPrimitive(ChipKind::OutputSignal);
    top.Connect(i, 0, c, 0);
    top.Connect(c, 0, o, 0);
    auto topDef = top.Build();
    auto nested = Make(*topDef, bits);
    nested->SetInputValue(0, 1);
    StepFrame(*nested, time);
    // One inversion in all turns the 1 into 0, however deep the inverter lies.
    EXPECT_EQ(nested->OutputValue(0), 0);
}

}  // namespace
}  // namespace chipsmith
